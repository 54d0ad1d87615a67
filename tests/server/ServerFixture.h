// ServerFixture: vantrel-server in-process on 127.0.0.1 (a port the system picks) over a
// scratch data folder and settings document, and the game's own HTTP client to reach it;
// RawRequest for what that client never sends (bad paths, bad request lines, other types).
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "server/ServerLog.h"
#include "server/VantrelServer.h"

class ServerFixture : public ::testing::Test {
public:
  static constexpr const char* kConfig = R"({"ads_config":{"GetMoreLife":600},"interstitial_ads":0.3})";

  void SetUp() override {
    ServerLog::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-server-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    configPath = folder + "/VantrelConfig.txt";
    WriteConfig(kConfig);
    StartServer(0);
  }
  void TearDown() override {
    client.reset();  // closes its kept-alive connections, which the server would wait out
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ServerLog::SetQuiet(false);
  }

  void WriteConfig(const std::string& text) {
    // Through a new file moved in place, as editors save: the server never reads half a file.
    const std::string temporary = configPath + ".new";
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::rename(temporary, configPath);
  }

  void StartServer(int wantedPort) {
    ServerSettings settings;
    settings.port = wantedPort;
    settings.dataDir = folder + "/data";
    settings.configPath = configPath;
    settings.threads = 8;
    settings.keepAliveSeconds = 1;
    settings.readTimeoutSeconds = 1;
    settings.monotonicMs = [this] { return serverClockMs; };
    server = std::make_unique<VantrelServer>(settings);
    ASSERT_TRUE(server->Bind());
    server->ServeInBackground();
    port = server->Port();
  }
  void StopServer() { server.reset(); }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // One request through the game's client, polled until answered (10 s at most).
  HttpResponse Call(HttpRequest request) {
    HttpResponse answer = HttpResponse::Failed(HttpFailure::Other, "no answer in 10 s");
    bool done = false;
    client->Send(std::move(request), [&](const HttpResponse& r) {
      answer = r;
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      client->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
  }
  HttpResponse Get(const std::string& path) {
    HttpRequest r;
    r.url = Url(path);
    return Call(r);
  }
  HttpResponse PostForm(const std::string& path, HttpFormFields fields) {
    HttpRequest r;
    r.method = HttpMethod::PostForm;
    r.url = Url(path);
    r.fields = std::move(fields);
    return Call(r);
  }
  HttpResponse PostJson(const std::string& path, std::string body) {
    HttpRequest r;
    r.method = HttpMethod::PostJson;
    r.url = Url(path);
    r.body = std::move(body);
    return Call(r);
  }

  // Sends `bytes` as they are and returns the status of the answer (0: none in 5 s).
  int RawRequest(const std::string& bytes) const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    timeval wait{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
      char buffer[4096];
      for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, size_t(n));
        if (answer.find("\r\n") != std::string::npos) break;
      }
    }
    close(fd);
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
  }

  std::string folder, configPath;
  int64_t serverClockMs = 0;
  std::unique_ptr<VantrelServer> server;
  std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>();
  int port = -1;
};
