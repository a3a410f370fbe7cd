/*
 * Sends one GET and boils the outcome down to a yes or no.
 */
#include "platform/HttpProbe.h"

#include <httplib.h>

#include <exception>

namespace platform {

bool ProbeHttp(const std::string& origin, const std::string& path, int timeoutSeconds, std::string& error) {
  try {
    httplib::Client http(origin);
    http.set_connection_timeout(timeoutSeconds, 0);
    http.set_read_timeout(timeoutSeconds, 0);
    const auto response = http.Get(path);
    // No answer at all, such as a refused connection or a timeout, leaves `error` as the caller
    // passed it.
    if (!response) return false;
    return response->status >= 200 && response->status <= 298 && !response->body.empty();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace platform
