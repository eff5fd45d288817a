#include "promo/cross_promo_handler.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/scene_object.h"
#include "platform/io/data_file.h"
#include "platform/io/web_request.h"
#include "promo/coroutine_with_data.h"

namespace gy {

namespace fs = std::filesystem;

namespace {

// What the promotion keeps for one app run (one engine): each component class's update flag,
// and random numbers of its own, so a promotion's pick never shifts the game's other draws.
struct CrossPromoRun {
  std::map<std::string, bool, std::less<>> updatesChecked;
  Random random{0x5E1FC205500D0001ull};
};

CrossPromoRun& RunOf(Engine& engine) {
  return engine.Attachment<CrossPromoRun>([] { return std::make_shared<CrossPromoRun>(); });
}

// Frames of work on the main thread are bounded: file checks and deletions over a list of
// thousands of apps pause for a frame after every this many.
constexpr int kFileChecksPerFrame = 64;

// A descriptor is a short list: one this size parses in about a frame (bench/cross_promo_bench),
// and a larger answer is refused before it can stall one. Icons keep the requests' own limit.
constexpr std::size_t kMaxDescriptorBytes = 1u << 20;

// Marks the click action a component adds to its play button, so a later display replaces
// it instead of adding a second page to the same press.
std::string StoreActionTag(std::string_view className) { return fmt::format("{}.store", className); }

}  // namespace

bool CrossPromoHandler::_updatesChecked() const {
  const auto& flags = RunOf(engine()).updatesChecked;
  const auto it = flags.find(className());
  return it != flags.end() && it->second;
}

void CrossPromoHandler::SetUpdatesChecked() { RunOf(engine()).updatesChecked[className()] = true; }

const std::string& CrossPromoHandler::dataDir() const { return engine().platform().dataDir; }

void CrossPromoHandler::Info(std::string_view text) const {
  if (logOn) engine().log().Info(fmt::format("{}{}", prefix_, text));
}

void CrossPromoHandler::Error(std::string_view text) const { engine().log().Error(fmt::format("{}{}", prefix_, text)); }

bool CrossPromoHandler::iconShown() const {
  return shown_icon_ && PromoImage && PromoImage->object().activeSelf() && PromoImage->sprite == shown_icon_;
}

void CrossPromoHandler::OnStart() {
  // What the scene shows before an icon arrives, and again in place of one that fails.
  if (PromoImage) blank_icon_ = PromoImage->sprite;
  // Tests and tools that keep nothing on disk have no place for a cache.
  if (dataDir().empty()) {
    Info("no data directory: nothing is promoted");
    return;
  }
  if (files_.ConfigFileExists(dataDir())) {
    loadConfig();
    StartSequence(updateUI(false), "updateUI");
  } else {
    checkForUpdates();
  }
  Info(fmt::format("data path: {}", files_.GetSettingsFilePath(dataDir())));
}

void CrossPromoHandler::checkForUpdates() {
  // Set before the request starts: one check per app run, however many scenes ask.
  SetUpdatesChecked();
  StartSequence(DownloadJsonDescriptor(), "DownloadJsonDescriptor");
}

void CrossPromoHandler::loadConfig() {
  std::string text;
  std::string why;
  // The cache holds one accepted download, so it is read within the downloads' limit.
  if (!ReadDataFile(files_.GetSettingsFilePath(dataDir()), text, &why, kMaxDescriptorBytes)) {
    engine().log().Warning(fmt::format("{}{}", prefix_, why));
    Error("Json parse error");
    _currentDesc.reset();
    return;
  }
  _currentDesc = parseResponse(text, engine().log(), prefix_);
}

std::optional<std::string> CrossPromoHandler::Address(const std::string& url, bool icon) const {
  std::string why;
  // A descriptor from the network names icons on the network only: it never makes the game
  // copy a local file into its cache.
  if (icon && IsRemoteUrl(configFileUrl) && !IsRemoteUrl(url)) {
    why = fmt::format("'{}' is not an http or https address", url);
  } else if (auto address = ResolvePromoUrl(url, engine().assetsDir(), &why)) {
    return address;
  }
  Error(fmt::format("WWW error: {}", why));
  return std::nullopt;
}

Sequence CrossPromoHandler::DownloadJsonDescriptor() {
  const std::optional<std::string> address = Address(configFileUrl, false);
  if (!address) co_return;
  WebRequests& web = engine().web();
  const std::size_t limit = web.maxResponseBytes;
  web.maxResponseBytes = std::min(limit, kMaxDescriptorBytes);  // taken when the request starts
  std::shared_ptr<WebRequest> request = web.Get(*address);
  web.maxResponseBytes = limit;
  co_await WaitFor(request);
  if (request->result() != WebRequest::Result::Success) {
    Error(fmt::format("WWW error: {}", request->error()));
    co_return;
  }
  Info("Descriptor downloaded");
  SequenceHandle store = StartSequence(StoreDownloaded(request->text()), std::string(store_sequence_name_));
  co_await store;
}

Sequence CrossPromoHandler::StoreDownloaded(std::string responseJson) {
  std::optional<CrossPromoDescriptor> desc = parseResponse(responseJson, engine().log(), prefix_);
  if (!desc) {
    Error("Error parsing downloaded descriptor file");
    co_return;
  }
  bool forceReplace = false;
  if (files_.ConfigFileExists(dataDir())) {
    if (!_currentDesc) {
      Error("a descriptor cache appeared after this scene started: the download is not used");
      co_return;
    }
    if (_currentDesc->Version >= desc->Version) {
      Info("Downloaded version is not new.");
      co_return;
    }
    int removed = 0;
    for (std::int32_t i = desc->AppsCount; i < _currentDesc->AppsCount; ++i) {
      std::error_code ec;
      fs::remove(files_.GetImagePath(dataDir(), i), ec);
      if (++removed % kFileChecksPerFrame == 0) co_await WaitFrame();
    }
    forceReplace = true;
  } else {
    Info("First time file load");
  }
  std::string why;
  if (!WriteFileAtomically(files_.GetSettingsFilePath(dataDir()), responseJson, &why)) {
    Error(fmt::format("descriptor not stored: {}", why));
    co_return;
  }
  _currentDesc = std::move(desc);
  SequenceHandle display = StartSequence(updateUI(forceReplace), "updateUI");
  co_await display;
}

Sequence CrossPromoHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Error("desciptor is NULL");
    co_return;
  }
  // The list this display works on, whatever replaces the current descriptor meanwhile.
  const std::int32_t count = _currentDesc->AppsCount;
  int checked = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    std::error_code ec;
    if (forceReplace || !fs::exists(files_.GetImagePath(dataDir(), i), ec)) {
      CoroutineWithData download(*this, downloadImage(i), "downloadImage");
      co_await download.coroutine;
      const bool* ok = std::get_if<bool>(&download.result());
      if (ok == nullptr || !*ok) Error("Failded to load image");
    } else if (++checked % kFileChecksPerFrame == 0) {
      co_await WaitFrame();
    }
  }
  if (!_currentDesc || _currentDesc->Items.empty()) {
    // Nothing to show, but a newer descriptor may list apps again: the check still runs.
    Error("the descriptor lists no apps: nothing to show");
    if (!forceReplace && !_updatesChecked()) checkForUpdates();
    co_return;
  }
  const std::vector<AppItem>& items = _currentDesc->Items;
  const int r = RunOf(engine()).random.Range(0, static_cast<int>(items.size()));
  randomNumberofApps = r;
  id = items[static_cast<std::size_t>(r)].Id.value_or("");

  if (id == engine().platform().packageIdentifier) {
    // Hidden for the rest of the scene: a later display only changes the picture.
    PromoImage->object().SetActive(false);
  } else {
    std::string why;
    std::shared_ptr<Sprite> icon = files_.GetSprite(dataDir(), r, &why);
    // An icon that is missing or does not decode leaves the widget as the scene made it; the
    // app is still offered and the update check still runs, so a newer descriptor can mend it.
    if (!icon) Error(fmt::format("icon {} not shown: {}", r, why));
    shown_icon_ = icon;
    PromoImage->sprite = icon ? std::move(icon) : blank_icon_;
  }

  // One press opens one page: this display's action takes the place of the earlier one.
  Button& play = *PlayBtn;
  const std::string tag = StoreActionTag(className());
  std::erase_if(play.onClick, [&](const UIAction& a) { return !a.target && a.operation == tag; });
  play.onClick.push_back(getBtnAction(id));

  if (!forceReplace && !_updatesChecked()) checkForUpdates();
}

Sequence CrossPromoHandler::downloadImage(int index) {
  // The descriptor may have been replaced since the display began.
  if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) {
    Error(fmt::format("WWW error: no app at index {}", index));
    co_yield false;
    co_return;
  }
  const std::optional<std::string>& url = _currentDesc->Items[static_cast<std::size_t>(index)].IconUrl;
  const std::optional<std::string> address = Address(url.value_or(""), true);
  if (!address) {
    co_yield false;
    co_return;
  }
  std::shared_ptr<WebRequest> request = engine().web().Get(*address);
  co_await WaitFor(request);
  if (request->result() != WebRequest::Result::Success) {
    Error(fmt::format("WWW error: {}", request->error()));
    co_yield false;
    co_return;
  }
  std::string why;
  if (!WriteFileAtomically(files_.GetImagePath(dataDir(), index), request->text(), &why)) {
    Error(fmt::format("WWW error: {}", why));
    co_yield false;
    co_return;
  }
  co_yield true;
}

UIAction CrossPromoHandler::getBtnAction(const std::string& appId) {
  Engine* e = &engine();
  std::string link = std::string(kStoreDetailsUrl) + appId;  // verbatim: no escaping
  store_link_ = link;
  UIAction action = UIAction::Call([e, link] { e->platform().OpenURL(link); });
  action.operation = StoreActionTag(className());
  return action;
}

}  // namespace gy
