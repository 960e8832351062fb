/*
 * Carries length-framed messages over TCP and keeps the process's connections by name. Init must
 * succeed before messages flow. There are two ways to receive: GetMessage blocks until one message
 * is complete, while TakeArrivedMessages collects whatever has arrived and keeps the incomplete
 * rest in mPending. Bytes held there are not seen by GetMessage, so one connection should keep to
 * one of the two ways. The waiting calls share waitReadable, which works towards an absolute
 * deadline.
 */
#include "Net/Net.h"

#include "Utilities/Assertion.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/select.h>
#include <sys/time.h>

Net::Net(std::string host, int port) : mHost(host), mPort(port), mConnected(false), mClosedByPeer(false)
{
}

// Closes the socket as well, so a new attempt needs Reconnect, which opens a fresh one.
void Net::reportConnectionFailure(const std::string& text)
{
    std::cerr << text << std::endl;
    std::cout << text << std::endl;
    mSocket.close();
}

bool Net::Init()
{
    std::cout << "connecting to TCP " << mHost << ":" << mPort << "\n";
    // Port 0 lets the system choose the local port.
    if (!mSocket.bind(0))
    {
        reportConnectionFailure("failed to bind socket with '" + mSocket.errorText() + "'");
        return false;
    }
    // The range is tested before the cast, which would otherwise wrap: 65536 would become port 0.
    if (mPort < 0 || mPort > 65535 || !mSocket.connect(mHost, static_cast<unsigned short>(mPort)))
    {
        const std::string reason = (mPort < 0 || mPort > 65535) ? "invalid port" : mSocket.errorText();
        reportConnectionFailure("connection failed with: '" + reason + "'");
        return false;
    }
    mConnected = true;
    return true;
}

void Net::Done()
{
    mSocket.close();
    mConnected = false;
    std::cout << "closed connection to " << mHost << ":" << mPort << "\n";
}

// Interrupted waits resume with the time that is left, recomputed from the deadline, so frequent
// signals cannot stretch the total wait.
int Net::waitReadable(const struct timeval& deadline)
{
    fd_set readable;
    for (;;)
    {
        struct timeval now, remaining;
        gettimeofday(&now, nullptr);
        timersub(&deadline, &now, &remaining);
        // select() rejects a negative timeout. Cleared to zero, a deadline already past still gets
        // one poll.
        if (remaining.tv_sec < 0)
            timerclear(&remaining);
        // select() overwrites the set, so it is rebuilt on every round.
        FD_ZERO(&readable);
        FD_SET(mSocket.getFD(), &readable);
        const int result = select(mSocket.getFD() + 1, &readable, nullptr, nullptr, &remaining);
        if (result < 0 && errno == EINTR)
            continue;
        return result < 0 ? -1 : result;
    }
}

// Returns only when input is there: 60 s of silence or a failed select() ends the process.
bool Net::SelectInput()
{
    struct timeval deadline;
    gettimeofday(&deadline, nullptr);
    deadline.tv_sec += 60;
    const int result = waitReadable(deadline);
    if (result == 1)
        return true;
    if (result == 0)
        std::cerr << "(SelectInput) the server has sent nothing for 60 s; aborting" << std::endl;
    else
        std::cerr << "(SelectInput) select failed " << std::strerror(errno) << std::endl;
    std::abort();
}

bool Net::WaitForInput(double seconds)
{
    if (!mConnected)
        return false;
    struct timeval now, wait, deadline;
    gettimeofday(&now, nullptr);
    // Split into whole seconds and microseconds: 1.5 gives 1500000, hence 1 s and 500000 us.
    const long micros = static_cast<long>(seconds * 1e6);
    wait.tv_sec = micros / 1000000;
    wait.tv_usec = micros % 1000000;
    timeradd(&now, &wait, &deadline);
    return waitReadable(deadline) == 1;
}

bool Net::Reconnect()
{
    mConnected = false;
    // A partial message from the old connection would be taken for the start of the new stream and
    // shift its framing.
    mPending.clear();
    if (!mSocket.reopen())
        reportConnectionFailure("failed to open a socket with '" + mSocket.errorText() + "'");
    else if (Init())
        return true;
    mClosedByPeer = true;
    return false;
}

bool Net::HasInput()
{
    if (!mConnected)
        return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(mSocket.getFD(), &readable);
    struct timeval now = {0, 0};
    return select(mSocket.getFD() + 1, &readable, nullptr, nullptr, &now) == 1;
}

void Net::PutMessage(std::string const& msg)
{
    // Nothing is sent for an empty message, not even a zero length.
    if (msg.empty())
        return;
    const uint32_t length = htonl(static_cast<uint32_t>(msg.size()));
    // Header and payload go out in one send. A payload of 5 bytes is preceded by the bytes 0, 0,
    // 0, 5.
    std::string framed(reinterpret_cast<const char*>(&length), 4);
    framed += msg;
    mSocket.send(framed.data(), framed.size());
}

// TCP may deliver a message in pieces, so reading goes on until the count is reached. Each piece
// gets its own 60 s wait in SelectInput.
bool Net::receiveExactly(char* target, unsigned int length)
{
    unsigned int received = 0;
    while (received < length)
    {
        SelectInput();
        const long n = mSocket.recv(target + received, length - received);
        if (n > 0)
        {
            received += static_cast<unsigned int>(n);
            continue;
        }
        // Readiness can prove false by the time of the read; that is no lost connection, so it
        // waits again.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Readable but nothing to read (or a broken connection): the peer is gone.
        std::cerr << "(GetMessage) connection to " << mHost << ":" << mPort << " closed by the server"
                  << (n < 0 ? " (" + mSocket.errorText() + ")" : std::string()) << std::endl;
        mClosedByPeer = true;
        mConnected = false;
        return false;
    }
    return true;
}

bool Net::GetMessage(std::string& msg)
{
    // Shared by all connections and overwritten by each call, which is why the payload is copied
    // into msg.
    static char buffer[BUFFER_SIZE];
    if (mClosedByPeer || !receiveExactly(buffer, 4))
        return false;
    uint32_t networkLength;
    std::memcpy(&networkLength, buffer, 4);
    const uint32_t length = ntohl(networkLength);
    // Checked before the payload is read: the buffer has room for exactly 4 + MAX_PAYLOAD = 16384
    // bytes.
    if (length > MAX_PAYLOAD)
    {
        std::cerr << "message too long; aborting" << std::endl;
        std::abort();
    }
    if (!receiveExactly(buffer + 4, length))
        return false;
    const char* payload = buffer + 4;
    // The text ends at the first zero byte, if there is one; the bytes after it are dropped,
    // though they counted in the length.
    const void* zero = std::memchr(payload, '\0', length);
    msg.assign(payload, zero != nullptr ? static_cast<const char*>(zero) - payload : length);
    return true;
}

void Net::closeAfterPeerFault(const std::string& reason)
{
    std::cerr << "(TakeArrivedMessages) connection to " << mHost << ":" << mPort << " closed: " << reason << std::endl;
    mSocket.close();
    mConnected = false;
    mPending.clear();
}

// A false result may still come with new entries in `messages`, so the caller should handle them
// before giving up the connection.
bool Net::TakeArrivedMessages(std::vector<std::string>& messages)
{
    // At most this much is read per call, so that a flooding peer cannot
    // hold up the caller.
    const std::size_t READ_BUDGET = 4 * BUFFER_SIZE;
    if (!mConnected)
        return false;
    char chunk[BUFFER_SIZE];
    std::string fault;
    for (std::size_t read = 0; read < READ_BUDGET && HasInput();)
    {
        const long n = mSocket.recv(chunk, sizeof chunk);
        if (n > 0)
        {
            mPending.append(chunk, static_cast<std::size_t>(n));
            read += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // Zero bytes from a readable stream mean an orderly close; a negative count is an error.
        fault = n == 0 ? "closed by the peer" : mSocket.errorText();
        break;
    }
    // Messages that arrived whole before a fault are still passed on.
    while (mPending.size() >= 4)
    {
        uint32_t networkLength;
        std::memcpy(&networkLength, mPending.data(), 4);
        const uint32_t length = ntohl(networkLength);
        // Must precede the size test below: with length at most 16380, 4 + length cannot wrap
        // around.
        if (length > MAX_PAYLOAD)
        {
            fault = "message of " + std::to_string(length) + " bytes refused";
            break;
        }
        // The message is still incomplete; its header stays in mPending too and is decoded again
        // on the next call.
        if (mPending.size() < 4 + length)
            break;
        const std::string payload = mPending.substr(4, length);
        messages.push_back(payload.substr(0, payload.find('\0')));
        mPending.erase(0, 4 + length);
    }
    if (fault.empty())
        return true;
    // Also clears mPending, so it has to come after the complete messages were taken out.
    closeAfterPeerFault(fault);
    return false;
}

void NetManager::addNetwork(std::string name)
{
    std::string host = "127.0.0.1";
    int port;
    if (name == "Main")
    {
        port = 3100;
        XMLParser& config = StaticModule<XMLParser>::getInstance();
        // For "Main" the configuration decides both host and port.
        host = config.getXMLValue("/Vorant/server/host", 0).asString();
        port = config.getXMLValue("/Vorant/server/port", 0).asInt();
    }
    else if (name == "GuiDebugger")
        port = 6300;
    else
    {
        std::cout << "NetManager::addNetwork-->network name \"" << name << "\" is invalid name." << std::endl;
        return;
    }
    // Adding a name again keeps the existing Net, so references from selectNetwork stay valid.
    if (mNetworks.find(name) == mNetworks.end())
        mNetworks[name] = new Net(host, port);
}

Net& NetManager::selectNetwork(std::string name)
{
    const auto it = mNetworks.find(name);
    if (it == mNetworks.end())
    {
        std::cout << "NetManager::selectNetwork-->network \"" << name << "\" not found." << std::endl;
        failAssertion("0", "Net/Net", 237, "Net& NetManager::selectNetwork(std::string)");
    }
    return *it->second;
}
