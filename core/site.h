// The product web site, reached over plain HTTP on its default port (or the port in the host text).
#pragma once

namespace vorlin {

// The site's host, e.g. "vorlin.example" or "127.0.0.1:47917". Each executable links its own
// definition (the program is built once for the real site and once for a loopback test site).
const char* SiteHost();

}  // namespace vorlin
