"""Picture comparison for the web tests (Debian's python3-pil)."""
import io

from PIL import Image, ImageChops, ImageStat


def load(png_bytes_or_path):
    if isinstance(png_bytes_or_path, (bytes, bytearray)):
        return Image.open(io.BytesIO(png_bytes_or_path)).convert("RGB")
    return Image.open(png_bytes_or_path).convert("RGB")


def difference(a, b):
    """Mean absolute difference per channel (0..255) and the share of pixels off by more than 48 in any
    channel, after bringing b to a's size."""
    if b.size != a.size:
        b = b.resize(a.size, Image.BILINEAR)
    d = ImageChops.difference(a, b)
    mean = sum(ImageStat.Stat(d).mean) / 3
    big = d.convert("L").point(lambda v: 255 if v > 48 else 0)
    share = ImageStat.Stat(big).mean[0] / 255
    return mean, share
