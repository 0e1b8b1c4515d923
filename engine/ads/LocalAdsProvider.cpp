/*
 * Plays the part of an ad network on its own: loads finish after a set delay, banners are plain
 * strips and a rewarded video is a full-screen countdown. The provider owns one State, and the ads
 * and banners it creates refer to it weakly, so an ad that outlives the provider can no longer
 * load or show. update() drives everything timed: it ticks pending loads, then the open session.
 * Results are posted to AdsService rather than raised on the spot, and the reward comes only if
 * the countdown reaches zero while the overlay is still up.
 */
#include "engine/ads/LocalAdsProvider.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/ads/AdsService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

class LocalRewardedAd;
class LocalBanner;

// Runs fn on the object at the next hand-over, if it is still held by then.
template <class T, class Fn>
void raise(const std::weak_ptr<T>& target, Fn fn) {
    // The post holds only a weak reference, so a pending event does not keep a dropped ad or
    // banner alive; its listeners are simply not called.
    AdsService::get().post([target, fn = std::move(fn)] {
        if (auto held = target.lock()) fn(*held);
    });
}

// Accepts the text only if all of it is one finite number of at least 0: "1.5" gives 1.5, while
// "", "1.5s", "-1" and "inf" give nothing.
std::optional<float> parseSeconds(std::string_view text) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

GameObject* makeCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::create(name, Engine::current().scenes().persistentScene());
    go->addComponent<Canvas>()->setSortingOrder(sortingOrder);
    return go;
}

Text* makeLabel(const char* name, RectTransform& parent, std::string text, float size,
                Color color) {
    RectTransform* rt = RectTransform::create(name, &parent);
    rt->stretch();
    Text* t = rt->gameObject().addComponent<Text>(std::move(text), size);
    t->setAlignment(TextAlign::MiddleCenter);
    t->setColor(color);
    t->setBold(true);
    return t;
}

// The pattern with "{0}" replaced by the number.
std::string fill(std::string pattern, int number) {
    const std::string n = std::to_string(number);
    // The search resumes behind the inserted digits: "{0} / {0}" with 15 becomes "15 / {0}", goes
    // on at index 2 and ends as "15 / 15".
    for (std::size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + n.size()))
        pattern.replace(at, 3, n);
    return pattern;
}

}  // namespace

struct LocalAdsProvider::State {
    // The video on screen. It holds the ad strongly, so the events still arrive if the caller
    // drops its own pointer while the video is up; left counts down to 0, and earned then keeps
    // the reward from being paid twice.
    struct Session {
        std::shared_ptr<LocalRewardedAd> ad;
        float left = 0;
        bool earned = false;
        Ref<GameObject> root;
        Ref<Text> countdown;
        std::string countdownText;  // the pattern, "{0}" for the seconds
        std::string earnedText;
    };

    LocalAdsSettings settings;
    std::string appId;
    bool initialized = false;
    bool pauseOnBackground = false;
    std::vector<LoadRecord> loads;
    std::vector<std::string> flags;  // command-line switches, in the order given
    std::vector<std::weak_ptr<LocalRewardedAd>> ads;
    std::vector<std::weak_ptr<LocalBanner>> banners;
    std::optional<Session> session;

    void closeSession();
};

namespace {

// Idle leads to Loading, which ends in Loaded or Failed; load() can start over from each of these,
// but Used is final.
enum class Status { Idle, Loading, Loaded, Failed, Used };

class LocalRewardedAd final : public RewardedAd,
                              public std::enable_shared_from_this<LocalRewardedAd> {
  public:
    LocalRewardedAd(std::string unitId, std::weak_ptr<LocalAdsProvider::State> state)
        : RewardedAd(std::move(unitId)), state_(std::move(state)) {}

    void load(const AdRequest& request) override {
        auto st = state_.lock();
        if (!st || status_ == Status::Used) return;
        st->loads.push_back({unitId(), request});
        status_ = Status::Loading;
        // A repeated call restarts the delay, and an ad that was ready stops being so until the
        // new load ends.
        loadLeft_ = st->settings.loadDelay;
    }
    bool isLoaded() const override { return status_ == Status::Loaded; }
    void show() override;

    // Moves a pending load on; answers at its end.
    void tick(float dt, const LocalAdsSettings& settings) {
        if (status_ != Status::Loading) return;
        loadLeft_ -= dt;
        // Even a delay of 0 is answered here at the next update, not inside load(). With 0.5 and
        // frames of 0.25 the second tick reaches 0 and answers.
        if (loadLeft_ > 0) return;
        if (settings.failLoad) {
            status_ = Status::Failed;
            raise(weak_from_this(),
                  [](LocalRewardedAd& ad) { ad.onAdFailedToLoad(AdError{"No fill."}); });
        } else {
            status_ = Status::Loaded;
            raise(weak_from_this(), [](LocalRewardedAd& ad) { ad.onAdLoaded(); });
        }
    }

  private:
    void failShow(std::string message) {
        raise(weak_from_this(), [message = std::move(message)](LocalRewardedAd& ad) {
            ad.onAdFailedToShow(AdError{message});
        });
    }

    std::weak_ptr<LocalAdsProvider::State> state_;
    Status status_ = Status::Idle;
    float loadLeft_ = 0;
};

class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
  public:
    LocalBanner(std::string unitId, AdSize size, AdPosition position,
                std::weak_ptr<LocalAdsProvider::State> state)
        : BannerView(std::move(unitId)),
          size_(size),
          position_(position),
          state_(std::move(state)) {}
    ~LocalBanner() override {
        if (GameObject* go = root_.get()) GameObject::destroy(go);
    }

    void load(const AdRequest&) override {
        auto st = state_.lock();
        if (!st) return;
        loading_ = true;
        loadLeft_ = st->settings.loadDelay;
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        visible_ = true;
        apply();
    }
    void hide() override {
        visible_ = false;
        apply();
    }

    void tick(float dt, const LocalAdsSettings& settings) {
        if (!loading_) return;
        loadLeft_ -= dt;
        if (loadLeft_ > 0) return;
        loading_ = false;
        // A failed reload leaves loaded_ as it was, so a banner that had already arrived stays up.
        if (settings.failLoad) {
            raise(weak_from_this(),
                  [](LocalBanner& b) { b.onAdFailedToLoad(AdError{"No fill."}); });
            return;
        }
        loaded_ = true;
        if (!root_) build(settings.texts);
        apply();
        raise(weak_from_this(), [](LocalBanner& b) { b.onAdLoaded(); });
    }

  private:
    void build(const LocalAdsTexts& texts) {
        GameObject* root = makeCanvas("AdBannerCanvas", LocalAdsProvider::kBannerSortingOrder);
        root_ = root;
        RectTransform* strip =
            RectTransform::create(LocalAdsProvider::kBannerName, RectTransform::of(*root));
        const float height = static_cast<float>(size_.height) * LocalAdsProvider::kPixelsPerPoint;
        // 0 is the bottom of the canvas and 1 the top. The same value serves as vertical anchor
        // and pivot, so the strip lies flush against its edge and grows inwards by its height.
        const float edge = position_ == AdPosition::Bottom ? 0.0f : 1.0f;
        strip->set({0, edge}, {1, edge}, {0.5f, edge}, {0, 0}, {0, height});
        strip->gameObject().addComponent<Image>()->setColor({0.86f, 0.86f, 0.86f, 1});
        makeLabel(LocalAdsProvider::kBannerLabelName, *strip, texts.banner, 56,
                  {0.25f, 0.25f, 0.25f, 1});
    }
    // The strip shows only when both flags hold. Before the first successful load there is no
    // canvas, so show() and hide() just set the flag that tick() applies after building.
    void apply() {
        if (GameObject* go = root_.get()) go->setActive(visible_ && loaded_);
    }

    AdSize size_;
    AdPosition position_;
    std::weak_ptr<LocalAdsProvider::State> state_;
    Ref<GameObject> root_;
    bool loading_ = false;
    bool loaded_ = false;
    bool visible_ = true;
    float loadLeft_ = 0;
};

// The full-screen video: it takes every touch while up.
LocalAdsProvider::State::Session buildOverlay(const std::weak_ptr<LocalAdsProvider::State>& state,
                                              float length, const LocalAdsTexts& texts) {
    LocalAdsProvider::State::Session s;
    GameObject* root =
        makeCanvas(LocalAdsProvider::kOverlayName, LocalAdsProvider::kOverlaySortingOrder);
    s.root = root;
    RectTransform& canvas = *RectTransform::of(*root);

    RectTransform* panel = RectTransform::create("AdOverlayPanel", &canvas);
    panel->stretch();
    panel->gameObject().addComponent<Image>()->setColor({0.05f, 0.05f, 0.07f, 1});

    constexpr Color kLight{0.95f, 0.95f, 0.97f, 1};
    Text* title = makeLabel(LocalAdsProvider::kTitleName, *panel, texts.title, 120, kLight);
    title->rectTransform().stretch(60, 960, 60, 560);

    s.countdown = makeLabel(LocalAdsProvider::kCountdownName, *panel, "", 72, kLight);
    s.countdown->rectTransform().stretch(60, 700, 60, 960);
    s.countdownText = texts.countdown;
    s.earnedText = texts.earned;

    RectTransform* close = RectTransform::create(LocalAdsProvider::kCloseButtonName, panel);
    close->set({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {220, 110});
    close->gameObject().addComponent<Image>()->setColor({0.9f, 0.9f, 0.9f, 1});
    auto* button = close->gameObject().addComponent<Button>();
    // The button works at any time, and closing early means no reward, as only update() pays it.
    // The weak capture keeps the button from prolonging the life of State.
    button->onClick.add([state] {
        if (auto st = state.lock()) st->closeSession();
    });
    makeLabel(LocalAdsProvider::kCloseLabelName, *close, texts.close, 48, {0.1f, 0.1f, 0.1f, 1});

    // A negative length counts as 0, which earns the reward at the next update.
    s.left = std::max(0.0f, length);
    return s;
}

void showCountdown(LocalAdsProvider::State::Session& s) {
    Text* t = s.countdown.get();
    if (!t) return;
    // Rounding up keeps 0 for the real end: 14.2 shows 15 and 0.1 still shows 1. Without an earned
    // text the pattern itself is shown with 0.
    const int left = static_cast<int>(std::ceil(s.left));
    t->setText(left == 0 && !s.earnedText.empty() ? s.earnedText : fill(s.countdownText, left));
}

void LocalRewardedAd::show() {
    auto st = state_.lock();
    if (!st) return;
    // A refusal here, or below for a running session, leaves the status alone, so a loaded ad can
    // still be shown later.
    if (status_ != Status::Loaded) {
        failShow("The ad is not ready.");
        return;
    }
    if (st->session) {
        failShow("Another ad is showing.");
        return;
    }
    // Set before the forced failure is checked, so that failure also uses the ad up.
    status_ = Status::Used;
    if (st->settings.failShow) {
        failShow("The ad failed to show.");
        return;
    }
    st->session = buildOverlay(state_, st->settings.videoLength, st->settings.texts);
    st->session->ad = shared_from_this();
    showCountdown(*st->session);
    raise(weak_from_this(), [](LocalRewardedAd& ad) { ad.onAdOpening(); });
}

}  // namespace

void LocalAdsProvider::State::closeSession() {
    if (!session) return;
    // The session is moved out and cleared before anything else, so showing() is already false
    // when the closed event arrives and a second call returns at once.
    Session s = std::move(*session);
    session.reset();
    if (GameObject* go = s.root.get()) GameObject::destroy(go);
    // The closed event keeps the ad alive until it has been delivered.
    AdsService::get().post([ad = std::move(s.ad)] { ad->onAdClosed(); });
}

// ---- flags

bool LocalAdsSettings::applyFlag(std::string_view arg) {
    if (arg == "--ads-fail-load") {
        failLoad = true;
        return true;
    }
    if (arg == "--ads-fail-show") {
        failShow = true;
        return true;
    }
    // A wrong prefix and an unreadable value both give false and leave the setting as it was, so
    // "--ads-load-delay=-1" changes nothing.
    const auto seconds = [&](std::string_view prefix, float& out) {
        if (!arg.starts_with(prefix)) return false;
        const auto v = parseSeconds(arg.substr(prefix.size()));
        if (!v) return false;
        out = *v;
        return true;
    };
    return seconds("--ads-load-delay=", loadDelay) || seconds("--ads-video-length=", videoLength);
}

// ---- provider

LocalAdsProvider::LocalAdsProvider() : state_(std::make_shared<State>()) {}

LocalAdsProvider::~LocalAdsProvider() {
    // Takes the overlay down directly instead of through closeSession(), so no closed event is
    // posted.
    if (state_->session)
        if (GameObject* go = state_->session->root.get()) GameObject::destroy(go);
}

void LocalAdsProvider::setIOSAppPauseOnBackground(bool pause) {
    state_->pauseOnBackground = pause;
}

void LocalAdsProvider::initialize(const std::string& appId) {
    state_->appId = appId;
    state_->initialized = true;
}

std::shared_ptr<BannerView> LocalAdsProvider::createBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    auto banner = std::make_shared<LocalBanner>(unitId, size, position, state_);
    state_->banners.push_back(banner);
    return banner;
}

std::shared_ptr<RewardedAd> LocalAdsProvider::createRewardedAd(const std::string& unitId) {
    auto ad = std::make_shared<LocalRewardedAd>(unitId, state_);
    state_->ads.push_back(ad);
    return ad;
}

void LocalAdsProvider::update(float unscaledDt) {
    State& st = *state_;
    std::erase_if(st.ads, [](const auto& w) { return w.expired(); });
    std::erase_if(st.banners, [](const auto& w) { return w.expired(); });
    // tick() only posts events, so no listener can create an ad and grow these lists during the
    // loops.
    for (const auto& w : st.ads)
        if (auto ad = w.lock()) ad->tick(unscaledDt, st.settings);
    for (const auto& w : st.banners)
        if (auto b = w.lock()) b->tick(unscaledDt, st.settings);

    if (!st.session) return;
    State::Session& s = *st.session;
    // Checked before earned, so an overlay that vanishes after the reward still gets its closed
    // event.
    if (!s.root) {  // taken down by someone else: as good as closed
        st.closeSession();
        return;
    }
    if (s.earned) return;
    // The clamp keeps secondsLeft() from going below 0: 0.3 left and a frame of 0.5 give 0 and
    // earn the reward.
    s.left = std::max(0.0f, s.left - unscaledDt);
    showCountdown(s);
    if (s.left > 0) return;
    s.earned = true;
    // The reward is copied now and the ad held strongly, so neither a change of settings nor a
    // close before delivery affects it. The session itself stays open until it is closed.
    const AdReward reward{st.settings.rewardType, st.settings.rewardAmount};
    AdsService::get().post([ad = s.ad, reward] { ad->onUserEarnedReward(reward); });
}

LocalAdsSettings& LocalAdsProvider::settings() {
    return state_->settings;
}

void LocalAdsProvider::applySettings(const LocalAdsSettings& settings) {
    state_->settings = settings;
    // Flags accepted earlier are applied again on top, so a command-line switch outlasts settings
    // that arrive later.
    for (const std::string& flag : state_->flags)
        state_->settings.applyFlag(flag);
}

bool LocalAdsProvider::applyFlag(std::string_view arg) {
    if (!state_->settings.applyFlag(arg)) return false;
    state_->flags.emplace_back(arg);
    return true;
}

bool LocalAdsProvider::initialized() const {
    return state_->initialized;
}

const std::string& LocalAdsProvider::appId() const {
    return state_->appId;
}

bool LocalAdsProvider::pauseOnBackground() const {
    return state_->pauseOnBackground;
}

const std::vector<LocalAdsProvider::LoadRecord>& LocalAdsProvider::rewardedLoads() const {
    return state_->loads;
}

bool LocalAdsProvider::showing() const {
    return state_->session.has_value();
}

float LocalAdsProvider::secondsLeft() const {
    return state_->session ? state_->session->left : 0.0f;
}

bool LocalAdsProvider::closeVideo() {
    if (!state_->session) return false;
    state_->closeSession();
    return true;
}

}  // namespace engine
