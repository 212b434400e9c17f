#pragma once
// The text font (a CJK font that also has Latin letters), opened once per pixel size.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace lh {

class Fonts {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The font at a pixel size; null (with one warning naming the file) when it cannot be opened.
    static TTF_Font* Get(int pixelSize);
    static void SetFile(const std::string& file);
    static const std::string& File();
    // Closes every open font.
    static void Clear();
};

}  // namespace lh
