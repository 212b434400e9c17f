#pragma once
// A grown-up check in front of everything that leaves the game (store pages, mail, chat, the privacy
// page). It asks two sums in a row, written in words, each with three numbers to choose from; the right
// one has to be pressed and held for two seconds. A tap does nothing, a held wrong number closes the
// check, and only the right answer to both lets the pending action run. The second sum counts a fresh
// press only, so a finger left on the first answer does not answer it. A child who cannot read the words
// and holds numbers at random gets through one time in nine.
#include <array>
#include <functional>
#include <random>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class Image;
class Text;

class ParentalGate : public Behaviour {
public:
    static constexpr float kHoldSeconds = 2;
    static constexpr int kQuestions = 2;

    // Built by the desktop host's overlay: the three answer buttons, the question, the hold bar.
    std::array<Ref<Button>, 3> answerButtons;
    Ref<Text> questionText;
    Ref<Image> holdBar;

    // Shows the first question; `onPass` runs once if the right answers are held. A pending action is
    // replaced.
    void Open(std::function<void()> onPass);
    void Close();
    bool IsOpen() const;

    // Seeds the question maker (the run's seed makes the questions repeatable).
    void Seed(uint64_t seed) { rng_.seed(static_cast<std::mt19937::result_type>(seed)); }
    int answer() const { return a_ + b_; }
    int valueOf(int button) const { return values_[static_cast<size_t>(button)]; }
    const std::string& question() const { return question_; }
    // Which question is asked (0 for the first).
    int step() const { return step_; }

    // Numbers in words ("twenty-three", "二十三"), 0 to 99.
    static std::string EnglishWords(int n);
    static std::string ChineseWords(int n);

protected:
    void Update() override;

private:
    void Ask();

    std::mt19937 rng_{12345};
    int step_ = 0;
    // After a right answer the finger has to come off before the next question counts a hold.
    bool waitRelease_ = false;
    int a_ = 0, b_ = 0;
    std::array<int, 3> values_{};
    std::string question_;
    std::function<void()> onPass_;
    Ref<GameObject> heldOn_;
    float held_ = 0;
};

}  // namespace lh
