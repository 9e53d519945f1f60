// A network client on the headless host against our server on 127.0.0.1,
// driven by the network thread's own passes with made-up times (no thread),
// and the events it posted.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/network_client.h"
#include "tests/core/test_device.h"
#include "tools/netserver/test_server.h"

namespace vane::testing {

// One pass of the network thread's loop, at the made-up time now.
inline bool PassAt(NetworkClient& client, std::uint64_t now, int waitMs) {
    return NetworkThreadPass(client, [now] { return now; }, waitMs);
}

struct NetRig {
    explicit NetRig(netserver::Responder responder, bool gateway = true) {
        port = server.Start(std::move(responder));
        const std::string address = "127.0.0.1:" + std::to_string(port);
        client.host = &device.host;
        client.network = &device.host.network;
        client.addresses = gateway ? ServerAddresses{address, "courses.example:8080"}
                                   : ServerAddresses{"", address};
        client.waker = device.host.network.CreateWaker();
        client.started = true;
        EXPECT_TRUE(ResolveServer(client));
        device.host.SetEventSink([this](const UiEvent& event) {
            events.push_back(event);
            return 0;
        });
    }

    // Writes "GET target" and queues the transfer.
    bool Queue(TransferState& transfer, RequestKind kind, const std::string& target) {
        transfer.kind = kind;
        const std::string line = "GET " + target;
        std::memcpy(transfer.buffer.data(), line.data(), line.size());
        return QueueTransfer(client, transfer, line.size());
    }

    // Passes at the time now until the transfer is closed; false when it
    // is still open after the bounded number of passes.
    bool RunUntilClosed(const TransferState& transfer, int passes = 4000) {
        for (int i = 0; i < passes && transfer.phase != kPhaseIdle; ++i) {
            PassAt(client, now, 50);
        }
        device.host.PumpPosted();
        return transfer.phase == kPhaseIdle;
    }

    // The event codes posted for a transfer's current run.
    std::vector<int> Codes(const TransferState& transfer) {
        device.host.PumpPosted();
        std::vector<int> codes;
        for (const UiEvent& event : events)
            if (IsCurrentEvent(transfer, event)) codes.push_back(static_cast<int>(event.b));
        return codes;
    }

    TestDevice device;
    netserver::TestServer server;
    std::uint16_t port = 0;
    NetworkClient client;
    std::vector<UiEvent> events;
    std::uint64_t now = 1000;
};

// Bytes as a string, for comparing and searching a body.
inline std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

inline std::string Text(const TransferState& transfer, std::size_t count) {
    return {reinterpret_cast<const char*>(transfer.buffer.data()), count};
}

constexpr std::u16string_view kFolder = u"\\My Documents\\qelnet\\";

// A download centre whose client is the rig's, driven pass by pass.
struct CentreRig {
    explicit CentreRig(netserver::Responder responder) : net(std::move(responder)) {
        std::filesystem::create_directories(net.device.DataFolder() / "qelnet");
        DownloadWork& work = DownloadWorkFor(net.device.ctx, kFolder);
        work.userId = "u42";
        work.client.host = net.client.host;
        work.client.network = net.client.network;
        work.client.addresses = net.client.addresses;
        work.client.serverAddress = net.client.serverAddress;
        work.client.waker = net.client.network->CreateWaker();
        work.client.started = true;
    }
    DownloadWork& Work() { return *net.device.ctx.downloadWork; }
    // The request target the transfer was queued with.
    std::string Target(const TransferState& transfer) {
        const std::string request = testing::Text(transfer, transfer.requestLength);
        return request.substr(4, request.find(" HTTP/1.1") - 4);
    }
    // The download centre's screen is on show and handles the page and clip events.
    void EnterCentre() {
        net.device.ctx.screenMode = kDownloadCentre;
        Work().setUp = true;
    }
    // Hands the posted events to the program's handler, as the main window
    // does; the codes of those that were of the transfer's current run.
    std::vector<int> Deliver(const TransferState& transfer) {
        net.device.host.PumpPosted();
        std::vector<UiEvent> events;
        events.swap(net.events);
        std::vector<int> codes;
        for (const UiEvent& event : events) {
            if (IsCurrentEvent(transfer, event)) codes.push_back(static_cast<int>(event.b));
            OnNetworkEvent(net.device.ctx, event);
        }
        return codes;
    }
    bool Run(TransferState& transfer) {
        for (int i = 0; i < 4000 && transfer.phase != kPhaseIdle; ++i)
            PassAt(Work().client, net.now, 50);
        return transfer.phase == kPhaseIdle;
    }
    std::filesystem::path HostPath(const std::string& name) {
        return net.device.DataFolder() / "qelnet" / name;
    }
    ~CentreRig() { net.device.ctx.downloadWork.reset(); }

    NetRig net;
};

}  // namespace vane::testing
