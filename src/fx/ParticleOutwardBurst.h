// The burst of particles at a stage's rim: thrown outward along the jump when the avatar leaves
// (OB_JUMP_OUT), all round when it arrives (OB_ARRIVE). Steps by the frame time × its time
// factor, so it slows with the jump's slow motion.
#pragma once

#include <box2d/b2_math.h>

#include "platform/particles/ParticleSystem.h"

enum OUTWARDBURST_TYPE {
    OB_JUMP_OUT = 0,
    OB_ARRIVE = 1,
};

class ParticleOutwardBurst : public platform::ParticleSystem {
public:
    // Autoreleased and emitting, at the window centre; until the first reSetting it falls with
    // gravity -190 × direction.
    static ParticleOutwardBurst* create(int particleCount, const b2Vec2& direction, OUTWARDBURST_TYPE type);

    // Aims the burst along direction (screen angle, counter-clockwise from +x), applies the
    // type's settings, clears gravity and restarts it.
    void reSetting(const b2Vec2& direction, OUTWARDBURST_TYPE type);
    OUTWARDBURST_TYPE getType() const { return m_type; }

protected:
    ParticleOutwardBurst() = default;

private:
    void applyType(OUTWARDBURST_TYPE type);

    OUTWARDBURST_TYPE m_type = OB_JUMP_OUT;
    int m_particleCount = 0;
};
