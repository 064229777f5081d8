// Layout through the scene graph, as a player would judge a screenshot: where each node's
// content lands in window points (its content box through its world transform), in which order
// the nodes are drawn, and whether one box holds another. Reads the tree only; draws nothing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Director.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

namespace layout_check {

// The axis-aligned bounds, in window points, of a node's content rectangle as drawn.
inline platform::Rect screenBox(const platform::Node* node) {
    const platform::AffineTransform world = node->nodeToWorldTransform();
    const platform::Size size = node->getContentSize();
    const platform::Vec2 corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}),
                                       world.apply({0, size.height}), world.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const platform::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return platform::Rect(minX, minY, maxX - minX, maxY - minY);
}

inline platform::Vec2 centreOf(const platform::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// A point of a node's own space in window points.
inline platform::Vec2 screenPoint(const platform::Node* node, platform::Vec2 local) {
    return node->nodeToWorldTransform().apply(local);
}

// The window the game draws in: (0, 0) to its size in points.
inline platform::Rect windowBox() {
    const platform::Size win = platform::Director::instance().getWinSize();
    return platform::Rect(0, 0, win.width, win.height);
}

// A node is drawn when it and every ancestor are visible.
inline bool isShown(const platform::Node* node) {
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

inline void collectInDrawOrder(const platform::Node* node, std::vector<const platform::Node*>& out) {
    if (!node->isVisible()) return;
    // The order Node::visit draws in: children below z 0, the node, then the rest.
    const std::vector<platform::Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectInDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i], out);
}

// Every shown node under root (root included), in the order it is drawn. A sheet draws its
// sprites in one call at its own turn, which is this same order.
inline std::vector<const platform::Node*> drawOrder(const platform::Node* root) {
    std::vector<const platform::Node*> out;
    if (root != nullptr) collectInDrawOrder(root, out);
    return out;
}

inline long drawIndex(const std::vector<const platform::Node*>& order, const platform::Node* node) {
    auto found = std::find(order.begin(), order.end(), node);
    return found == order.end() ? -1 : static_cast<long>(found - order.begin());
}

// The node and everything under it that is shown.
inline std::vector<const platform::Node*> shownSubtree(const platform::Node* node) {
    std::vector<const platform::Node*> out;
    if (node != nullptr && isShown(node)) collectInDrawOrder(node, out);
    return out;
}

inline std::string describe(const platform::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", static_cast<double>(r.minX()),
                  static_cast<double>(r.minY()), static_cast<double>(r.maxX()),
                  static_cast<double>(r.maxY()));
    return text;
}

// inner lies within outer, allowing slack points of rounding on every side.
inline ::testing::AssertionResult inside(const platform::Rect& inner, const platform::Rect& outer,
                                         float slack = 0.5f) {
    if (inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
        inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(inner) << " is not inside " << describe(outer);
}

}  // namespace layout_check

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace layout_check {

// The window box of a sprite's ink: the pixels of its frame at least as opaque as alphaAtLeast,
// through its world transform. An empty rectangle when nothing is that opaque.
inline platform::Rect inkBox(const platform::Sprite* sprite, uint8_t alphaAtLeast) {
    const platform::Texture* texture = sprite->getTexture();
    if (texture == nullptr) return {};
    const std::vector<uint8_t>& pixels = texture->getPixels();
    const int stride = static_cast<int>(texture->getContentSize().width);
    const platform::Rect rect = sprite->getTextureRect();
    const int x0 = static_cast<int>(rect.minX()), y0 = static_cast<int>(rect.minY());
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = (static_cast<size_t>(y0 + y) * stride + (x0 + x)) * 4 + 3;
            if (at >= pixels.size() || pixels[at] < alphaAtLeast) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return {};
    // Picture rows run down from the top; the sprite's own space runs up from the bottom.
    const platform::AffineTransform world = sprite->nodeToWorldTransform();
    const platform::Vec2 a = world.apply({static_cast<float>(left), static_cast<float>(h - bottom - 1)});
    const platform::Vec2 b = world.apply({static_cast<float>(right + 1), static_cast<float>(h - top)});
    return platform::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// A sprite's ink row by row of the window: for each whole window x its pixels of at least that
// opacity reach, the least and greatest window y they cover.
inline std::map<int, std::pair<float, float>> inkRows(const platform::Sprite* sprite, uint8_t alphaAtLeast) {
    std::map<int, std::pair<float, float>> rows;
    const platform::Texture* texture = sprite->getTexture();
    if (texture == nullptr) return rows;
    const std::vector<uint8_t>& pixels = texture->getPixels();
    const int stride = static_cast<int>(texture->getContentSize().width);
    const platform::Rect rect = sprite->getTextureRect();
    const int x0 = static_cast<int>(rect.minX()), y0 = static_cast<int>(rect.minY());
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    const platform::AffineTransform world = sprite->nodeToWorldTransform();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = (static_cast<size_t>(y0 + y) * stride + (x0 + x)) * 4 + 3;
            if (at >= pixels.size() || pixels[at] < alphaAtLeast) continue;
            const platform::Vec2 p = world.apply({x + 0.5f, h - y - 0.5f});
            const int key = static_cast<int>(std::floor(p.x));
            auto found = rows.find(key);
            if (found == rows.end())
                rows.emplace(key, std::make_pair(p.y - 0.5f, p.y + 0.5f));
            else
                found->second = {std::min(found->second.first, p.y - 0.5f),
                                 std::max(found->second.second, p.y + 0.5f)};
        }
    return rows;
}

}  // namespace layout_check
