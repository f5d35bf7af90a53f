// A small HTTP server on 127.0.0.1 for network tests: it answers every connection the same way
// and counts connections and request lines. Runs on its own thread until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Two threads share this object: the test's thread reads while the server's thread accepts and
// answers. The counter and the stop flag are atomic, and the request lines are guarded by the
// mutex. The held sockets belong to the server's thread until it has been joined.
class LoopbackServer {
public:
    // Answer sends a full reply, CloseAtOnce reads the request and closes without a reply, and
    // Hang keeps the connection open without reading or answering, which lets a client run into
    // its timeout.
    enum class Mode { Answer, CloseAtOnce, Hang };

    // The socket listens and the port is known before the thread starts, so url() can be used as
    // soon as the constructor returns.
    explicit LoopbackServer(Mode mode, int status = 200, std::string body = "hello")
        : mode_(mode), status_(status), body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below. Tests
        // running side by side do not fight over a number.
        addr.sin_port = 0;
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The order matters: the thread must have ended before its sockets are closed, as it uses
        // them until then.
        stop_ = true;
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
    }

    std::string url(const std::string& path = "/file.txt") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }
    std::vector<std::string> requestLines() const {
        // The copy is made under the lock, so the caller can look through it while new requests
        // arrive.
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // A port on which nobody listens (connections are refused).
    static int closedPort() {
        // Binds to a port picked by the system, notes its number and closes the socket without
        // ever listening.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Waits at most 20 ms at a time, so that the stop flag is noticed even when nobody
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // Counts before the request is read, so the number can be ahead of the request lines
            // for a moment.
            ++connections_;
            if (mode_ == Mode::CloseAtOnce) {
                readRequest(c);
                ::close(c);
            } else if (mode_ == Mode::Hang) {
                // Nothing is read here, so connections grow while no request line is added.
                held_.push_back(c);
            } else {
                readRequest(c);
                // The length is that of the body in bytes. MSG_NOSIGNAL below keeps a client that
                // has already hung up from ending the test with SIGPIPE.
                std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Whatever\r\nContent-Length: " +
                                    std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
                ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
                ::close(c);
            }
        }
    }
    void readRequest(int c) {
        std::string got;
        char buf[1024];
        // Searches all the text so far, because the blank line that ends the headers may be split
        // over two reads. A request body is not waited for.
        while (got.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            // A client that sends nothing for 2 seconds ends the wait.
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // Without a line end the whole text is kept, so a client that sent nothing adds an empty
        // line.
        requests_.push_back(got.substr(0, got.find("\r\n")));
    }

    Mode mode_;
    int status_;
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    // Mutable so that the const method requestLines can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace test
