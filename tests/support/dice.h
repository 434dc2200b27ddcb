// Random numbers that are the same for a seed on every system: mt19937's sequence is fixed by
// the standard, the standard distributions are not.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace random_walk {

class Dice {
  public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <class T> const T& pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    }
    // The index of a choice, each as likely as its weight.
    int weighted(const std::vector<int>& weights) {
        int total = 0;
        for (const int weight : weights)
            total += weight;
        int roll = below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (roll < weights[i])
                return static_cast<int>(i);
            roll -= weights[i];
        }
        return 0;
    }

  private:
    std::mt19937 engine_;
};

} // namespace random_walk
