// The test side of site_server.py: steer the stand-in site and read what it received.
#pragma once

#include <string>
#include <vector>

namespace status_test {

// "127.0.0.1:PORT" of the stand-in site (VORLIN_SITE_PORT, set by run_with_site.sh).
std::string SiteHostText();

// Chooses how the site answers /1.txt from now on and forgets the requests received so far.
void UseCase(const std::string& name);

// Closes (false) or reopens (true) the site's listening socket.
void SiteListening(bool on);

// Every request the site received since the last UseCase, as raw header blocks.
std::vector<std::string> ReceivedRequests();

// The value of a header line "Name: value" in a raw request, or "(missing)".
std::string HeaderValue(const std::string& request, const std::string& name);

// The first line of a raw request ("GET /1.txt HTTP/1.0").
std::string RequestLine(const std::string& request);

}  // namespace status_test
