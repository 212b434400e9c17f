"""The web version's tests (run by run_web_tests.py): each takes the Context and raises on a failure; a
returned text is printed beside the pass (figures)."""
from page_tests import (test_exit_shows_goodbye, test_first_press_starts_sound_and_clock,
                        test_offline_after_one_load, test_page_loads_with_progress_and_first_frame,
                        test_parental_gate_then_new_tab, test_touch_drag_wins_penguin_level1)
from store_tests import test_closing_mid_play_keeps_what_was_reported_saved, test_progress_survives_reload
from trace_tests import (test_damaged_store_and_progress_file, test_example_scripts,
                         test_remote_advert_file_over_fetch)

TESTS = [
    ("page_loads_with_progress_and_first_frame", test_page_loads_with_progress_and_first_frame),
    ("example_scripts", test_example_scripts),
    ("progress_survives_reload", test_progress_survives_reload),
    ("offline_after_one_load", test_offline_after_one_load),
    ("touch_drag_wins_penguin_level1", test_touch_drag_wins_penguin_level1),
    ("damaged_store_and_progress_file", test_damaged_store_and_progress_file),
    ("exit_shows_goodbye", test_exit_shows_goodbye),
    ("closing_mid_play_keeps_what_was_reported_saved", test_closing_mid_play_keeps_what_was_reported_saved),
    ("first_press_starts_sound_and_clock", test_first_press_starts_sound_and_clock),
    ("remote_advert_file_over_fetch", test_remote_advert_file_over_fetch),
    ("parental_gate_then_new_tab", test_parental_gate_then_new_tab),
]
