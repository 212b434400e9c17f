/*
 * Asks sums and runs a pending action only after the right answers have been held. Open stores the
 * action and Ask makes a question; Update then times the hold on one button and either asks again,
 * closes, or closes and runs the action. The step, the hold and the pending action are kept
 * between frames, so a new question has to reset the hold.
 */
#include "shell/ads/ParentalGate.h"

#include <algorithm>

#include "core/LanguageLocalization.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

std::string ParentalGate::EnglishWords(int n) {
    static const char* kSmall[] = {"zero",    "one",     "two",       "three",    "four",
                                   "five",    "six",     "seven",     "eight",    "nine",
                                   "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                   "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                  "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Out-of-range numbers are pulled to the nearest end: 120 reads "ninety-nine". Below, 23 gives
    // "twenty" plus "-three", while 40 stays "forty".
    n = std::clamp(n, 0, 99);
    if (n < 20) return kSmall[n];
    std::string w = kTens[n / 10];
    if (n % 10) w += std::string("-") + kSmall[n % 10];
    return w;
}

std::string ParentalGate::ChineseWords(int n) {
    static const char* kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    n = std::clamp(n, 0, 99);
    if (n < 10) return kDigits[n];
    // Ten to nineteen take no leading digit: 15 is "十五", but 23 is "二十三" and 20 is "二十".
    std::string w = n >= 20 ? std::string(kDigits[n / 10]) + "十" : "十";
    if (n % 10) w += kDigits[n % 10];
    return w;
}

void ParentalGate::Open(std::function<void()> onPass) {
    onPass_ = std::move(onPass);
    step_ = 0;
    waitRelease_ = false;
    Ask();
    gameObject()->SetActive(true);
}

void ParentalGate::Ask() {
    // The sum lies between 17 and 58, so both words stay in range and even the offset -10 leaves a
    // positive number.
    a_ = std::uniform_int_distribution<int>(12, 39)(rng_);
    b_ = std::uniform_int_distribution<int>(5, 19)(rng_);
    // Two wrong numbers near the answer, then the three in a random order.
    std::array<int, 6> offsets{-10, -2, -1, 1, 2, 10};
    std::shuffle(offsets.begin(), offsets.end(), rng_);
    // The offsets are distinct and none is zero, so the three numbers differ and exactly one is
    // right. For 23 + 9, offsets -2 and 10 give 32, 30 and 42.
    values_ = {answer(), answer() + offsets[0], answer() + offsets[1]};
    std::shuffle(values_.begin(), values_.end(), rng_);
    const std::string number = std::to_string(step_ + 1), of = std::to_string(kQuestions);
    // Which sum this is on a line of its own, so the sum itself keeps its line in either language.
    question_ = LanguageLocalization::IsChinese
                    ? "第" + number + "题（共" + of + "题）\n" + ChineseWords(a_) + "加" + ChineseWords(b_) +
                          "等于多少？"
                    : "Question " + number + " of " + of + "\nWhat is " + EnglishWords(a_) + " plus " +
                          EnglishWords(b_) + "?";
    if (Text* q = questionText.get()) q->SetText(question_);
    for (size_t i = 0; i < answerButtons.size(); ++i)
        if (Button* b = answerButtons[i].get())
            if (Transform* label = b->transform()->Find("Text"))
                if (Text* t = label->gameObject()->GetComponent<Text>())
                    t->SetText(std::to_string(values_[i]));
    held_ = 0;
    heldOn_ = nullptr;
    if (Image* bar = holdBar.get()) bar->SetFillAmount(0);
}

void ParentalGate::Close() {
    onPass_ = nullptr;
    gameObject()->SetActive(false);
}

bool ParentalGate::IsOpen() const {
    return gameObject()->activeInHierarchy();
}

void ParentalGate::Update() {
    GameObject* pressed = EventSystem::pressedObject();
    int index = -1;
    for (size_t i = 0; i < answerButtons.size(); ++i)
        if (Button* b = answerButtons[i].get(); b && pressed == b->gameObject()) index = static_cast<int>(i);
    // The press that answered the last question counts for nothing: the finger has to come off first.
    if (index < 0)
        waitRelease_ = false;
    else if (waitRelease_)
        index = -1;
    // The first frame of a press only records the button; time counts from the next frame. Sliding
    // to another answer starts from zero again.
    if (index < 0 || pressed != heldOn_.get()) {
        // Let go (or pressed something else): a tap counts for nothing.
        held_ = 0;
        heldOn_ = index < 0 ? nullptr : pressed;
    } else {
        held_ += Time::unscaledDeltaTime();
    }
    if (Image* bar = holdBar.get()) bar->SetFillAmount(held_ / kHoldSeconds);
    if (index < 0 || held_ < kHoldSeconds) return;

    bool right = values_[static_cast<size_t>(index)] == answer();
    // With two questions, step 0 goes on to the next sum and step 1 falls through to the pass
    // below.
    if (right && step_ + 1 < kQuestions) {
        Log::Debug("parental gate: right, next question");
        ++step_;
        waitRelease_ = true;
        Ask();
        return;
    }
    // Taken out first because Close clears onPass_. It runs last, after the gate has closed, so
    // the action may open the gate again without being closed by this call; a wrong answer simply
    // drops it.
    std::function<void()> pass = std::move(onPass_);
    Close();
    if (!right) {
        Log::Debug("parental gate: wrong answer, nothing opens");
        return;
    }
    Log::Debug("parental gate: passed");
    if (pass) pass();
}

}  // namespace lh
