#pragma once
// The service's byte stream over a connected socket descriptor; waits with
// poll() up to the stream's deadline.
#include <memory>

#include "protocol/byte_stream.h"

// Takes ownership of the descriptor.
std::unique_ptr<Поток_обмена> Поток_сокета(int дескриптор);
