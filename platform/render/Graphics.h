#pragma once
// The drawing API for everything that puts pictures on screen: sprites (pictures from the asset
// folder), drawables (components the renderer draws) and the draw context they draw through.
//
// A class that draws derives from Component (or Behaviour) and from Drawable, and overrides Draw.
// While its object is active in the hierarchy (and IsDrawEnabled() holds) the renderer calls Draw once
// per drawn frame: world drawables by sorting order, then hierarchy order, through the camera; then
// drawables under each overlay Canvas (canvases by sorting order, each in hierarchy order).
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
