#pragma once
// A second-order filter section (low-pass, high-pass or band-pass) for shaping synthesized sound.
namespace engine {

class Biquad {
public:
    static Biquad lowPass(float sampleRate, float cutoffHz, float q = 0.7071f);
    static Biquad highPass(float sampleRate, float cutoffHz, float q = 0.7071f);
    static Biquad bandPass(float sampleRate, float centreHz, float q);

    float process(float x);

private:
    Biquad(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

} // namespace engine
