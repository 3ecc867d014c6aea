// The mobile advertising SDK as the game sees it: a request configuration, a start with a
// completion, and ad objects of four kinds (banner, interstitial, rewarded, rewarded interstitial).
//
// Threads: like a real SDK, a provider may raise every completion and every ad event on a thread
// of its own; callers move them to the main thread themselves. The calls below are made from the
// main thread; IsLoaded() may be asked while the provider's thread changes it. Once Destroy()
// returns (or the object is deleted), the object starts no further event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Values are those of the platform SDKs, so settings can pass theirs through unchanged.
enum class TagForChildDirectedTreatment : int { Unspecified = -1, False = 0, True = 1 };
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdSize {
    // A width that stands for the whole width of the screen.
    static constexpr int FullWidth = -1;
    // A height the SDK picks for the screen.
    static constexpr int AutoHeight = -2;

    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    static constexpr AdSize IABBanner() { return {468, 60}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    static constexpr AdSize SmartBanner() { return {FullWidth, AutoHeight}; }

    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

// What one load asks for; this game sets no options.
struct AdRequest {};

// The paid event: the ad's value in micros of the currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// The events an ad object can raise; each kind raises only those it has (banners no show
// failure, earned only for rewarded ads). Set once by the owner; empty ones are skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
    std::function<void()> opening;
    std::function<void(const std::string& error)> showFailed;
    std::function<void()> closed;
    std::function<void(const Reward&)> earned;
    std::function<void(const AdValue&)> paid;
};

class IAdObject {
public:
    virtual ~IAdObject() = default;
    // Replaces the handlers; the owner is the one subscriber.
    virtual void Subscribe(AdEvents events) = 0;
    virtual void Destroy() = 0;
};

// A banner view: loaded in place, then shown or hidden.
class IBannerView : public IAdObject {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A full-screen ad loaded ahead and shown once per load.
class IInterstitialAd : public IAdObject {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The same with a reward, reported through the earned event.
class IRewardedAd : public IAdObject {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// Delivered loaded by IAds::LoadRewardedInterstitial; raises opening, showFailed, closed, paid.
class IRewardedInterstitialAd : public IAdObject {
public:
    virtual void Show(std::function<void(const Reward&)> rewarded) = 0;
};

class IAds {
public:
    using StartCompletion = std::function<void()>;
    // An ad, or none and the reason.
    using RewardedInterstitialLoaded =
        std::function<void(std::unique_ptr<IRewardedInterstitialAd> ad, const std::string& error)>;

    virtual ~IAds() = default;

    // Applies to every later request.
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(StartCompletion completion) = 0;

    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                            RewardedInterstitialLoaded completion) = 0;

    // The adaptive banner size for the current orientation at this width (FullWidth: the screen's).
    virtual AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int width) = 0;
};

} // namespace engine
