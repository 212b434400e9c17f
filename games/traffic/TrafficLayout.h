#pragma once
// Layout data of the traffic game: the story's crossing and the mini-game's three layouts. All
// positions are world units (the landscape camera shows x in about [-8.9, 8.9], y in [-5, 5]).
#include <vector>

#include "platform/base/Math.h"

namespace lh {

struct TrafficLayout {
    struct Road {
        float y, height;
        const char* picture;  // under games/traffic/
    };
    struct Box {
        Vec2 pos, size;
    };
    struct Spawner {
        Vec2 pos;
        int dir;                   // -90: cars drive right, 90: left
        std::vector<Vec2> points;  // spawn points
        int timemax;
        float speed;
        bool sensor;
    };
    const char* name;
    std::vector<Road> roads;
    std::vector<Box> zebras;     // crossing stripes (picture stretched to the box)
    std::vector<Box> stopLines;  // the stop line's colliders, one a lane
    std::vector<Box> walls;      // screen exits of the lanes and the pedestrians' far side
    Vec2 light;                  // the button or the traffic light
    Vec2 caption;                // the caption's offset from the light
    std::vector<Spawner> spawners;
    std::vector<Vec2> pedestrians;  // start points; they walk down at 2 units a second
    std::vector<Vec2> guides;       // the two crossing guides (story only)
    std::vector<Vec2> bushes;       // decoration
};

const TrafficLayout& StoryLayout();
// Layouts 0 to 2 of the mini-game.
const TrafficLayout& MiniGameLayout(int index);

}  // namespace lh
