/*
 * Returns this layer's process-wide state to that of a fresh process, piece by piece through each
 * owner, with the clients that may still write ahead of the stores and the data root.
 */
#include "platform/ProcessState.hpp"

#include "platform/AdvertisingIdProvider.hpp"
#include "platform/DataPaths.hpp"
#include "platform/HttpClient.hpp"
#include "platform/MemoryProfile.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/RemoteConfigClient.hpp"
#include "platform/UrlOpener.hpp"
#include "platform/analytics/AttributionClient.hpp"
#include "platform/analytics/EventAnalyticsClient.hpp"
#include "platform/analytics/JsonLines.hpp"

namespace platform {

void ResetProcessState() {
    // The clients first: what they still have running may write into the data folder.
    RemoteConfigClient::Global().Reset();
    HttpClient::Global().Reset();
    EventAnalyticsClient::Global().WaitForChecks();
    EventAnalyticsClient::SetEnabled(true);
    AttributionClient::SetEnabled(true);
    JsonLines::CloseAll();
    JsonLines::SetRotation({});
    // Resetting saves nothing and unbinds the path; the next use binds it again, so that use must
    // come after the data root is settled below.
    PreferenceStore::Global().Reset();
    DropMemoryProfile();
    SetDataRoot("");
    SetUrlOpener({});
    AdvertisingIdProvider::GAID.clear();
}

}  // namespace platform
