#include "games/traffic/TrafficLayout.h"

namespace lh {

namespace {

// Lanes are 1.6 units wide; cars 0.9 x 1.76 along their way; pedestrians 0.6 x 0.9.
// Stop lines sit 0.55 units before the zebra, walls 0.9 units beyond the screen's edge.

const TrafficLayout kStory{
    "Crossing",
    {{0, 3.2f, "Road"}},
    {{{0, 0}, {1.8f, 3.2f}}},
    {{{-1.45f, -0.8f}, {0.2f, 1.4f}}, {{1.45f, 0.8f}, {0.2f, 1.4f}}},
    {{{9.8f, -0.8f}, {0.4f, 1.6f}}, {{-9.8f, 0.8f}, {0.4f, 1.6f}}, {{0, -3.0f}, {2.4f, 0.4f}}},
    {5.6f, -2.9f},
    {0, -1.15f},
    {{{-11, -0.8f}, -90, {{-11, -0.8f}}, 7, 2, false}, {{11, 0.8f}, 90, {{11, 0.8f}}, 7, 2, false}},
    // Two and then three children. Each spawner makes a car at once and every 7.5 s, so both lanes'
    // cars cross the zebra from 4.7 s to 6.3 s after they were made. The first two children step onto
    // the road 19.3 s after the start, as the third pair of cars reaches the zebra, and the other three
    // at 26.8 s, with the fourth pair: unless the button holds the cars, a car meets a child on the
    // crossing. A child who stops the cars at any time before the first children reach the road and
    // holds them has all five cross safely.
    {{-0.4f, 40.15f}, {0.4f, 41.05f}, {0, 55.15f}, {-0.45f, 56.25f}, {0.45f, 57.15f}},
    {{0, 2.3f}, {0, -2.3f}},
    {{-6.5f, 2.6f}, {-3.2f, 3.8f}, {3.5f, 2.5f}, {7.2f, 3.6f}, {-4.5f, -2.8f}, {2.6f, -3.9f}},
};

const TrafficLayout kMini[3] = {
    // 0: a two-way street, the light at the lower right.
    {"Street",
     {{0, 3.2f, "Road"}},
     {{{0, 0}, {1.8f, 3.2f}}},
     {{{-1.45f, -0.8f}, {0.2f, 1.4f}}, {{1.45f, 0.8f}, {0.2f, 1.4f}}},
     {{{9.8f, -0.8f}, {0.4f, 1.6f}}, {{-9.8f, 0.8f}, {0.4f, 1.6f}}, {{0, -3.0f}, {2.4f, 0.4f}}},
     {5.6f, -3.0f},
     {1.5f, -0.2f},
     {{{-11, -0.8f}, -90, {{-11, -0.8f}}, 7, 2.5f, true}, {{11, 0.8f}, 90, {{11, 0.8f}}, 7, 2.5f, true}},
     {{-0.4f, 12}, {0.4f, 13}, {0.4f, 24}, {-0.4f, 25.2f}, {0, 36}, {0.4f, 37.2f}},
     {},
     {{-6.5f, 2.6f}, {-3.2f, 3.8f}, {3.5f, 2.5f}, {7.2f, 3.6f}, {-4.5f, -2.8f}}},
    // 1: a one-way avenue, two lanes to the left, the crossing left of centre.
    {"Avenue",
     {{0.4f, 3.6f, "RoadOneWay"}},
     {{{-3, 0.4f}, {1.8f, 3.6f}}},
     {{{-1.55f, 1.3f}, {0.2f, 1.4f}}, {{-1.55f, -0.5f}, {0.2f, 1.4f}}},
     {{{-9.8f, 0.4f}, {0.4f, 3.6f}}, {{-3, -2.7f}, {2.4f, 0.4f}}},
     {2.6f, -3.0f},
     {1.5f, -0.2f},
     {{{11, 0.4f}, 90, {{11, 1.3f}, {11, -0.5f}}, 6, 3, true}},
     {{-3.4f, 10}, {-2.6f, 10.8f}, {-3, 20}, {-3.4f, 28}, {-2.6f, 29}, {-3, 36}},
     {},
     {{-7, 3.4f}, {5.5f, 3.6f}, {-6.5f, -3.2f}, {7.5f, -3.4f}}},
    // 2: two one-lane roads, right on top, left below; the light on the strip between them.
    {"TwoRoads",
     {{2.3f, 1.8f, "RoadLane"}, {-1.5f, 1.8f, "RoadLane"}},
     {{{2, 2.3f}, {1.8f, 1.8f}}, {{2, -1.5f}, {1.8f, 1.8f}}},
     {{{0.55f, 2.3f}, {0.2f, 1.4f}}, {{3.45f, -1.5f}, {0.2f, 1.4f}}},
     {{{9.8f, 2.3f}, {0.4f, 1.8f}}, {{-9.8f, -1.5f}, {0.4f, 1.8f}}, {{2, -3.6f}, {2.4f, 0.4f}}},
     {-5.2f, 0.3f},
     {1.5f, -0.2f},
     {{{-11, 2.3f}, -90, {{-11, 2.3f}}, 8, 2, true}, {{11, -1.5f}, 90, {{11, -1.5f}}, 8, 2, true}},
     {{1.6f, 10}, {2.4f, 10.9f}, {2, 22}, {1.6f, 30}, {2.4f, 31}, {2, 40}},
     {},
     {{-7, 4.2f}, {6.5f, 4.3f}, {6.8f, 0.4f}, {-1.5f, 0.2f}, {-6.5f, -3.6f}}},
};

}  // namespace

const TrafficLayout& StoryLayout() {
    return kStory;
}

const TrafficLayout& MiniGameLayout(int index) {
    return kMini[index < 0 || index > 2 ? 0 : index];
}

}  // namespace lh
