#ifndef TESTS_SUPPORT_DRAWINGCAPTURE_H
#define TESTS_SUPPORT_DRAWINGCAPTURE_H

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback stand-in for the monitor's drawing port: a UDP socket on an
// ephemeral port of 127.0.0.1 whose datagrams a thread of its own reads as
// they arrive, so none is lost to a full receive buffer.
class DrawingCapture
{
public:
    DrawingCapture();
    ~DrawingCapture();
    DrawingCapture(const DrawingCapture&) = delete;
    DrawingCapture& operator=(const DrawingCapture&) = delete;

    int port() const { return mPort; }
    // The datagrams received so far, after waiting `quietMs` with none
    // arriving (those on their way are in).
    std::vector<std::string> datagrams(int quietMs = 100);

private:
    void receive();

    int mFD;
    int mPort;
    std::atomic<bool> mStop{false};
    std::atomic<long> mLastArrival{0};
    std::mutex mLock;
    std::vector<std::string> mDatagrams;
    std::thread mReader;
};

#endif
