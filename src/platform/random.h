#pragma once
// The random source of the program. Procedures that "seed the generator from
// the clock" call reseed(); tests install a source of their own.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds afresh (from the clock in the program).
    virtual void reseed() = 0;
    // A uniformly distributed whole number 0..n-1 (n >= 1).
    virtual std::uint32_t uniform(std::uint32_t n) = 0;
};

RandomSource& random();
void set_random(std::shared_ptr<RandomSource> source);
// The program's source: a Mersenne twister seeded from the clock.
std::shared_ptr<RandomSource> make_clock_random();

// A source for tests: answers from a function of n.
class FunctionRandom : public RandomSource {
public:
    explicit FunctionRandom(std::function<std::uint32_t(std::uint32_t)> f) : f_(std::move(f)) {}
    void reseed() override { ++reseeds; }
    std::uint32_t uniform(std::uint32_t n) override { return f_(n) % n; }
    int reseeds = 0;

private:
    std::function<std::uint32_t(std::uint32_t)> f_;
};

}  // namespace platform
