/*
 * Supplies the program-wide random source: a mutex-guarded 64-bit Mersenne twister seeded from the
 * clock, kept in one shared slot that random() reads and set_random replaces.
 */
#include "platform/random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace platform {
namespace {

class ClockRandom : public RandomSource {
public:
    ClockRandom() { reseed(); }
    void reseed() override {
        std::lock_guard lock(m_);
        gen_.seed(static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }
    std::uint32_t uniform(std::uint32_t n) override {
        std::lock_guard lock(m_);
        // The distribution's bounds are inclusive, so n - 1 is the top value; n is at least 1, as
        // the header asks.
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(gen_);
    }

private:
    std::mutex m_;
    std::mt19937_64 gen_;
};

std::shared_ptr<RandomSource>& slot() {
    // Made on first use of random() or set_random.
    static std::shared_ptr<RandomSource> s = make_clock_random();
    return s;
}

}  // namespace

RandomSource& random() { return *slot(); }
void set_random(std::shared_ptr<RandomSource> source) { slot() = std::move(source); }
std::shared_ptr<RandomSource> make_clock_random() { return std::make_shared<ClockRandom>(); }

}  // namespace platform
