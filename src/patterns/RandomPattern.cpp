#include "patterns/RandomPattern.h"

#include <algorithm>
#include <array>

namespace blorva
{
namespace
{
constexpr std::array<int, 6> subtleIntervals{0, 0, 0, 7, 12, 10};
constexpr std::array<int, 5> minorPentatonic{0, 3, 5, 7, 10};
constexpr std::array<int, 7> classicScale{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 12> chromatic{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

struct StyleOdds
{
    float note, downbeatNote, accent, downbeatAccent, slide, octaveJump;
};

constexpr std::array<StyleOdds, 3> styleOdds{{
    {0.75f, 0.9f, 0.15f, 0.25f, 0.10f, 0.10f},  // SUBTLE
    {0.80f, 0.95f, 0.25f, 0.35f, 0.20f, 0.15f}, // CLASSIC
    {0.75f, 0.9f, 0.38f, 0.48f, 0.35f, 0.35f},  // WILD
}};

struct Draws
{
    uint32_t& state;

    uint32_t next() noexcept { return nextRandomDraw (state); }
    bool chance (float probability) noexcept { return drawToUnit (next()) < probability; }

    template <std::size_t n>
    int pick (const std::array<int, n>& table) noexcept
    {
        return table[next() % n];
    }
};

int rootOf (const Pattern& pattern, int length) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        const auto& step = pattern.steps[(std::size_t)i];
        if (! step.rest)
            return ((step.note % 12) + 12) % 12 + 36;
    }
    return 36;
}

void generateLine (Pattern& pattern, int length, int style, int root, Draws& draws) noexcept
{
    const auto& odds = styleOdds[(std::size_t)style];
    for (int i = 0; i < length; ++i)
    {
        auto& step = pattern.steps[(std::size_t)i];
        const bool downbeat = i % 4 == 0;

        step.rest = ! draws.chance (downbeat ? odds.downbeatNote : odds.note);

        int note = root;
        if (style == subtleStyle)
            note = root + draws.pick (subtleIntervals);
        else if (! draws.chance (0.35f))
            note = root + (style == classicStyle ? draws.pick (classicScale) : draws.pick (chromatic));

        if (draws.chance (odds.octaveJump))
            note += draws.chance (0.75f) ? 12 : -12;
        step.note = std::clamp (note, root - 12, root + 24);

        if (step.rest)
        {
            step.accent = false;
            step.slide = false;
        }
        else
        {
            step.accent = draws.chance (downbeat ? odds.downbeatAccent : odds.accent);
            step.slide = draws.chance (odds.slide);
        }

        const auto gateDraw = draws.next();
        if (style == wildStyle)
            step.gate = (int)(gateDraw & 3u);
        else
            step.gate = drawToUnit (gateDraw) < 0.75f ? 1 : 2;
    }
}

void mutateLine (Pattern& pattern, int length, int root, Draws& draws) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        if (! draws.chance (0.3f))
            continue;

        auto& step = pattern.steps[(std::size_t)i];
        switch (draws.next() % 5)
        {
            case 0:
                if (! step.rest)
                    step.note = clampStepNote (step.note + (draws.chance (0.5f) ? 12 : -12));
                break;
            case 1:
                if (! step.rest)
                {
                    const bool upOctave = draws.chance (0.2f);
                    step.note = clampStepNote (root + draws.pick (minorPentatonic) + (upOctave ? 12 : 0));
                }
                break;
            case 2:
                step.accent = ! step.accent;
                break;
            case 3:
                step.slide = ! step.slide;
                break;
            default:
                step.rest = ! step.rest;
                if (step.rest)
                {
                    step.accent = false;
                    step.slide = false;
                }
                break;
        }
    }
}

// A slide only means something between two sounding steps; the last step wraps to the first.
void removeLooseSlides (Pattern& pattern, int length) noexcept
{
    for (int i = 0; i < length; ++i)
    {
        auto& step = pattern.steps[(std::size_t)i];
        if (step.rest || pattern.steps[(std::size_t) ((i + 1) % length)].rest)
            step.slide = false;
    }
}
} // namespace

uint32_t nextRandomDraw (uint32_t& state) noexcept
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

float drawToUnit (uint32_t draw) noexcept { return (float)(draw & 0xFFFFFFu) / 16777216.0f; }

Pattern generateRandomPattern (const Pattern& pattern, int style, uint32_t& rngState) noexcept
{
    if (rngState == 0)
        rngState = 1;

    Pattern result = pattern;
    // Bank patterns already hold a legal length; anything else must not reach past the 32 steps.
    const int length = clampLength (pattern.length);
    const int clampedStyle = std::clamp (style, 0, 3);
    const int root = rootOf (result, length);
    Draws draws{rngState};

    if (clampedStyle == mutateStyle)
        mutateLine (result, length, root, draws);
    else
        generateLine (result, length, clampedStyle, root, draws);

    removeLooseSlides (result, length);
    return result;
}
} // namespace blorva
