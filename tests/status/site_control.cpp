/*
 * Talks to the site server's control port over a bare Winsock connection. Each call sends one
 * HTTP/1.0 GET, reads until the server closes, and returns the body after the blank line. Ports
 * come from VORLIN_SITE_PORT and VORLIN_CONTROL_PORT. A missing variable, a failed connection or a
 * non-200 status throws. ReceivedRequests splits the /log body into raw requests, which
 * HeaderValue and RequestLine take apart.
 */
#include "tests/status/site_control.h"

#include <winsock2.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace status_test {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(name) + " is not set: run this test through run_with_site.sh");
    return value;
}

// A plain socket, so that the client under test is never the one reporting on itself.
std::string ControlGet(const std::string& target) {
    // WSAStartup runs once per process through the static initialiser; a failure is remembered, so
    // every later call throws as well.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) throw std::runtime_error("WSAStartup failed");
    SOCKET link = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (link == INVALID_SOCKET) throw std::runtime_error("socket failed");
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(std::stoi(Environment("VORLIN_CONTROL_PORT"))));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(link, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(link);
        throw std::runtime_error("cannot reach the site server's control port");
    }
    const std::string request = "GET " + target + " HTTP/1.0\r\n\r\n";
    send(link, request.data(), static_cast<int>(request.size()), 0);
    std::string answer;
    char buffer[4096];
    // Under HTTP/1.0 the server closes after its answer, so reading until recv returns 0 or an
    // error collects all of it.
    for (int got; (got = recv(link, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
    closesocket(link);
    const std::size_t bodyAt = answer.find("\r\n\r\n");
    // The status line must begin with "HTTP/1.0 200", and a header block without its blank line
    // also counts as a failure.
    if (answer.compare(0, 12, "HTTP/1.0 200") != 0 || bodyAt == std::string::npos)
        throw std::runtime_error("control request failed: " + target);
    return answer.substr(bodyAt + 4);
}

}  // namespace

std::string SiteHostText() {
    return "127.0.0.1:" + Environment("VORLIN_SITE_PORT");
}

void UseCase(const std::string& name) {
    ControlGet("/case?name=" + name);
}

void SiteListening(bool on) {
    ControlGet(std::string("/listen?on=") + (on ? "1" : "0"));
}

std::vector<std::string> ReceivedRequests() {
    const std::string log = ControlGet("/log");
    std::vector<std::string> requests;
    if (log.empty()) return requests;
    const std::string separator = "----\r\n";
    std::size_t from = 0;
    while (true) {
        const std::size_t at = log.find(separator, from);
        // The last piece runs to the end of the log: "A----\r\nB" gives {"A", "B"}, while a
        // trailing separator leaves an empty last element.
        requests.push_back(log.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + separator.size();
    }
    return requests;
}

std::string HeaderValue(const std::string& request, const std::string& name) {
    // Header names are not case-sensitive.
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The leading CRLF keeps the request line from matching and makes the name start a line, so
    // "Host" does not match "X-Host". Lowering keeps lengths, so offsets found in the lowered copy
    // hold for the original.
    const std::string key = "\r\n" + name + ": ";
    const std::size_t at = lower(request).find(lower(key));
    if (at == std::string::npos) return "(missing)";
    const std::size_t from = at + key.size();
    // A last line without CRLF makes find return npos, and substr then takes the value to the end.
    return request.substr(from, request.find("\r\n", from) - from);
}

std::string RequestLine(const std::string& request) {
    return request.substr(0, request.find("\r\n"));
}

}  // namespace status_test
