// The settings panel (sound toggles and the way to the language, about, contact and like-us panels) and
// those small panels, on one canvas with one mask. Panels rest above the screen and slide in.
#include <functional>
#include <string>

#include "core/EntranceItemLangMgr.h"
#include "core/UI_LanguageMgr.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/PanelWarmUp.h"
#include "shell/panels/SpreadUI.h"
#include "shell/panels/UIAboutUsMgr.h"
#include "shell/panels/UI_ContactUs.h"
#include "shell/panels/UI_LikeUs.h"

namespace lh {

using namespace panelkit;

namespace {

constexpr Color kInk{0.29f, 0.2f, 0.15f, 1};

// Nothing built here scrolls, so a longer text still has to fit the 820 by 300 box it is given
// below; the same holds for the English one.
const char* kAboutCn =
    "小帮手是给三到七岁小朋友的故事和小游戏。帮小伙伴找东西、过马路、修篮球架、通水管，"
    "还可以投篮、保护小企鹅、找错别字。游戏里没有聊天，也不收集你的个人信息。";
const char* kAboutEn =
    "Little Helpers is a set of short stories and mini-games for children of three to seven: find lost "
    "things, help people cross the road, mend a basketball stand, unblock a sink, shoot hoops, shelter "
    "a penguin and spot wrong characters. There is no chat, and no personal data is collected.";

// Builds a panel inactive at kHiddenY, the height SpreadUI::Show slides it down from to y 0. The
// title sits 20 below half the height: a 720 high panel gets it at y 340, a 560 high one at 260.
GameObject* Panel(const std::string& name, Transform* parent, const std::string& title, Vec2 size) {
    GameObject* p = UIFactory::CreateObject(name, parent, {0, SpreadUI::kHiddenY}, size);
    UIFactory::CreateImage("back", p->transform(), "UI/Panel", {0, 0}, size);
    WordPicture(title, p->transform(), {0, size.y / 2 - 20});
    p->SetActive(false);
    return p;
}

// The off picture comes before the on picture in the arguments. A caption is switched off under
// either name, "Label" or "Text", since the picture alone tells the channel.
Toggle* SoundToggle(const std::string& name, Transform* parent, const std::string& off, const std::string& on,
                    float x) {
    Toggle* t = UIFactory::CreateToggle(name, parent, off, on, "", {x, 70}, 200);
    if (Transform* label = t->transform()->Find("Label")) label->gameObject()->SetActive(false);
    if (Transform* label = t->transform()->Find("Text")) label->gameObject()->SetActive(false);
    return t;
}

// Adds a listener and leaves those already on the button in place, so calling it twice for one
// button runs both functions on each press.
void OnClick(Button* b, std::function<void()> fn) {
    b->onClick.AddListener(std::move(fn));
}

// Placed 40 in from half the size on both axes: {510, 320} for the 1100 by 720 panels, {410, 240}
// for the 900 by 560 ones. The caller has to pass the size the panel was built with and bind the
// click itself.
Button* CloseButton(Transform* panel, Vec2 size) {
    return RoundButton("btnClose", panel, "UI/Button/Close", "", {size.x / 2 - 40, size.y / 2 - 40}, 130);
}

}  // namespace

ShellPanels BuildShellPanels() {
    BuildScope scope;
    Canvas* canvas = UIFactory::CreateCanvas("SpreadUI", {1920, 1080}, 0.5f, kPanelSortingOrder);
    Transform* root = canvas->transform();
    // One mask serves all the panels. It starts inactive; SpreadUI::Show turns it on and Close
    // turns it off once the slide has ended.
    Image* mask = Mask("goMask", root);
    ModalPanel::Mark(mask->gameObject());
    mask->gameObject()->SetActive(false);
    ShellPanels out;
    auto* spread = root->gameObject()->AddComponent<SpreadUI>();
    // Sits on the root so that the localised pictures of every panel below it are covered.
    // catalogueIcons stays false, as no app list is built here.
    root->gameObject()->AddComponent<PanelWarmUp>();
    spread->_goMask = mask->gameObject();
    out.spread = spread;
    // The click handlers run long after this function has returned, so they capture Refs and test
    // them on each press instead of keeping raw pointers.
    Ref<SpreadUI> self(spread);

    // Settings: the three sound switches and the way to the other panels.
    const Vec2 big{1100, 720};
    GameObject* settings = Panel("settingsPanel", root, "设置标题", big);
    // SpreadUI::Awake binds only the toggles it finds set, so these three fields have to be filled
    // before it runs; a toggle assigned later would switch no channel.
    spread->togBGM =
        SoundToggle("togBGM", settings->transform(), "UI/Button/MusicOff", "UI/Button/Music", -300);
    spread->togEffect =
        SoundToggle("togEffect", settings->transform(), "UI/Button/SoundOff", "UI/Button/SoundOn", 0);
    spread->togVoice =
        SoundToggle("togVoice", settings->transform(), "UI/Button/VoiceOff", "UI/Button/Voice", 300);
    const char* pad = "Hub/Sprites/GameButton";
    // The four buttons stand 230 apart, from -345 to 345. Their clicks are bound at the end of the
    // function, because the panels they lead to do not exist yet.
    Button* toLanguage =
        RoundButton("btnLanguage", settings->transform(), pad, "Hub/Sprites/Globe", {-345, -200}, 150);
    Button* toAbout =
        RoundButton("btnAbout", settings->transform(), pad, "UI/Button/Help", {-115, -200}, 150);
    Button* toContact =
        RoundButton("btnContact", settings->transform(), pad, "Hub/Sprites/Phone", {115, -200}, 150);
    Button* toLike =
        RoundButton("btnLike", settings->transform(), pad, "Hub/Sprites/Heart", {345, -200}, 150);
    Ref<GameObject> settingsRef(settings);
    OnClick(CloseButton(settings->transform(), big), [self, settingsRef] {
        if (self) self->Close(settingsRef.get());
    });

    // About: the maker's site, the privacy agreement and the about text of the run's language.
    GameObject* about = Panel("aboutPanel", root, "关于标题", big);
    auto* aboutMgr = about->AddComponent<UIAboutUsMgr>();
    // The about text of the run's language shows when the panel first opens.
    auto* langs = about->AddComponent<EntranceItemLangMgr>();
    // The first pass builds the Chinese text, the second the English one, both at the same place.
    // Each goes into its own language list of EntranceItemLangMgr and into the matching fields of
    // UIAboutUsMgr, so the pairs must not be crossed.
    for (int i = 0; i < 2; ++i) {
        const bool chinese = i == 0;
        GameObject* scroll = UIFactory::CreateObject(chinese ? "goScroll_Cn" : "goScroll_En",
                                                     about->transform(), {0, 50}, {900, 330});
        UIFactory::CreateImage("paper", scroll->transform(), "UI/PanelSmall", {0, 0}, {940, 360})
            ->SetRaycastTarget(false);
        // The longer English text is set at 34 against 38 for the Chinese, as both share one box
        // size; wrapping breaks the lines inside it.
        Text* words = Words("words", scroll->transform(), chinese ? kAboutCn : kAboutEn, chinese ? 38 : 34,
                            {0, 0}, {820, 300}, kInk);
        words->SetWrap(true);
        // UIAboutUsMgr binds this button: it hides the texts and leaves the about panel open,
        // while the panel's own close button below slides the whole panel away.
        Button* close = RoundButton(chinese ? "btnClose_Cn" : "btnClose_En", scroll->transform(),
                                    "UI/Button/Close", "", {450, 160}, 90);
        (chinese ? langs->CNItems : langs->ENGItems).emplace_back(scroll);
        (chinese ? aboutMgr->_goScroll_Cn : aboutMgr->_goScroll_En) = scroll;
        (chinese ? aboutMgr->_btnClose_Cn : aboutMgr->_btnClose_En) = close;
    }
    // No click is bound here: UIAboutUsMgr::Start looks both buttons up by these names, so they
    // must be created with its constants.
    WordButton(UIAboutUsMgr::kAboutName, about->transform(), {-220, -240});
    WordButton(UIAboutUsMgr::kXieYiName, about->transform(), {220, -240});
    Ref<GameObject> aboutRef(about);
    OnClick(CloseButton(about->transform(), big), [self, aboutRef] {
        if (self) self->Close(aboutRef.get());
    });

    // Contact: mail and chat.
    const Vec2 small{900, 560};
    GameObject* contact = Panel("contactPanel", root, "联系标题", small);
    auto* contactMgr = contact->AddComponent<UI_ContactUs>();
    Ref<UI_ContactUs> contactRef(contactMgr);
    Ref<GameObject> contactObj(contact);
    // Mail and chat leave the panel open; only the close button dismisses it.
    OnClick(WordButton("发邮件", contact->transform(), {-200, -20}), [contactRef] {
        if (contactRef) contactRef->SendEmail();
    });
    OnClick(WordButton("聊天", contact->transform(), {200, -20}), [contactRef] {
        if (contactRef) contactRef->SendQQ();
    });
    OnClick(CloseButton(contact->transform(), small), [self, contactRef, contactObj] {
        if (contactRef) contactRef->Back();
        if (self) self->Close(contactObj.get());
    });

    // Like us: the rating page.
    GameObject* like = Panel("likePanel", root, "评分标题", small);
    auto* likeMgr = like->AddComponent<UI_LikeUs>();
    // Five stars in steps of 140, from x -280 to 280; at 120 wide they leave gaps of 20. They take
    // no raycasts, being decoration only.
    for (int i = 0; i < 5; ++i)
        UIFactory::CreateImage("star" + std::to_string(i), like->transform(), "UI/StarFull",
                               {-280.0f + 140.0f * static_cast<float>(i), 60}, {120, 120})
            ->SetRaycastTarget(false);
    Ref<UI_LikeUs> likeRef(likeMgr);
    Ref<GameObject> likeObj(like);
    // This panel has no close button, so both answers have to close it. The answer is handed to
    // UI_LikeUs first, then the slide out begins.
    OnClick(WordButton("喜欢", like->transform(), {-200, -150}), [self, likeRef, likeObj] {
        if (likeRef) likeRef->LikeUs();
        if (self) self->Close(likeObj.get());
    });
    OnClick(WordButton("不喜欢", like->transform(), {200, -150}), [self, likeRef, likeObj] {
        if (likeRef) likeRef->DontLikeUs();
        if (self) self->Close(likeObj.get());
    });

    // Language: the two toggles (choosing one reloads the scene).
    GameObject* language = Panel("languagePanel", root, "语言标题", small);
    UI_LanguageMgr::CreatePanel(language->transform());
    Ref<GameObject> languageObj(language);
    OnClick(CloseButton(language->transform(), small), [self, languageObj] {
        if (self) self->Close(languageObj.get());
    });

    // From the settings panel to another: the settings panel steps aside at once, the other slides in.
    auto swap = [self, settingsRef](GameObject* target) {
        Ref<GameObject> to(target);
        return [self, settingsRef, to] {
            // SpreadUI::Close is not used for this step: its delayed action would switch off the
            // shared mask half a second later, behind the panel that has just opened.
            if (GameObject* s = settingsRef.get()) {
                s->SetActive(false);
                // Back to the resting height, because Show slides from wherever the panel stands;
                // left at y 0 it would reappear without a slide.
                s->transform()->SetLocalPosition({0, SpreadUI::kHiddenY, 0});
            }
            // Show also plays the button sound and turns the mask on, so the swap needs neither of
            // its own.
            if (self) self->Show(to.get());
        };
    };
    OnClick(toLanguage, swap(language));
    OnClick(toAbout, swap(about));
    OnClick(toContact, swap(contact));
    OnClick(toLike, swap(like));

    // Every panel is handed out inactive. Opening one through spread->Show brings the slide and
    // the mask along; SetActive alone would leave it above the screen.
    out.settings = settings;
    out.about = about;
    out.contact = contact;
    out.like = like;
    out.language = language;
    return out;
}

}  // namespace lh
