#include "src/fx/AnimatedQuadManager.h"

#include "src/fx/AnimatedQuad.h"

std::vector<AnimatedQuad*> AnimatedQuadManager::m_quadList;

void AnimatedQuadManager::add(AnimatedQuad* quad) {
    if (!quad) return;
    // A stage runs a few dozen at most; reserving once keeps frames free of allocation.
    if (m_quadList.capacity() == 0) m_quadList.reserve(128);
    m_quadList.push_back(quad);
}

void AnimatedQuadManager::update() {
    // By index, keeping survivors in place: quads added during the walk land at the end and
    // are reached in this same pass.
    size_t kept = 0;
    for (size_t i = 0; i < m_quadList.size(); ++i) {
        AnimatedQuad* quad = m_quadList[i];
        if (quad->getLife() < 1) {
            delete quad;
            continue;
        }
        quad->update();
        m_quadList[kept++] = quad;
    }
    m_quadList.resize(kept);
}

void AnimatedQuadManager::denit() {
    // Taken out first: a destructor that reaches the manager finds an empty list.
    std::vector<AnimatedQuad*> quads;
    quads.swap(m_quadList);
    for (AnimatedQuad* quad : quads) delete quad;
}
