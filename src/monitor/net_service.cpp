#include "monitor/net_service.h"

#include <utility>

namespace tarnwick {

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoSocket)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, kNoSocket);
  }
  return *this;
}

TcpSocket::~TcpSocket() {
  Close();
}

bool TcpSocket::IsOpen() const {
  return handle_ != kNoSocket;
}

}  // namespace tarnwick
