/*
 * Opens an input-only ALSA sequencer client with one writable port, subscribes it to the system
 * announce port and to each readable port of other clients, and then starts a reader thread. The
 * thread waits with poll on the sequencer's descriptors plus a pipe, and a byte written to the
 * pipe by the destructor ends it. Note-on and controller events are posted to the main queue
 * through a shared Handlers object whose alive flag the destructor clears. Port-start
 * announcements subscribe the new port, and the first note or controller event from each client
 * also posts that client's name.
 */
#include "remote/AlsaMidiEventSource.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {

// Owns the sequencer handle and both pipe ends, closing whichever were opened, so an early return
// from start releases everything.
struct AlsaMidiEventSource::Sequencer {
    snd_seq_t* handle = nullptr;
    int port = -1;
    int self = -1;
    // Written to once to end the thread's wait.
    int wake[2] = {-1, -1};

    ~Sequencer() {
        if (handle) snd_seq_close(handle);
        for (int fd : wake)
            if (fd >= 0) close(fd);
    }
};

// What the main queue calls; outlives the source while work is queued, and
// goes quiet once the source is gone.
struct AlsaMidiEventSource::Handlers {
    EventHandler onEvent;
    DeviceHandler onDevice;
    // Each queued lambda holds its own shared_ptr copy of Handlers and checks this flag before
    // calling, so work posted before destruction but run after it calls nothing.
    std::atomic<bool> alive{true};
};

namespace {

// Discards every library message; it is installed only around snd_seq_open.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

bool isReadable(snd_seq_port_info_t* info) {
    const unsigned caps = snd_seq_port_info_get_capability(info);
    const unsigned wanted = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    // A port needs both read and read-subscription capability and must not be marked no-export:
    // with READ alone, caps & wanted is not equal to wanted, so the port is skipped.
    return (caps & wanted) == wanted && !(caps & SND_SEQ_PORT_CAP_NO_EXPORT);
}

void connectIfReadable(snd_seq_t* seq, int ourPort, int self, int client, int port) {
    // Our own client is skipped so we never subscribe to our own port, and so is the system
    // client, whose announce port start subscribes on its own.
    if (client == self || client == SND_SEQ_CLIENT_SYSTEM) return;
    snd_seq_port_info_t* info;
    snd_seq_port_info_alloca(&info);
    // A port that is gone by the time it is looked up fails the query and is skipped without a log
    // line.
    if (snd_seq_get_any_port_info(seq, client, port, info) < 0 || !isReadable(info)) return;
    if (snd_seq_connect_from(seq, ourPort, client, port) < 0)
        devlog("MIDI: could not listen to port %d:%d", client, port);
}

void connectEveryReadablePort(snd_seq_t* seq, int ourPort, int self) {
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // Starting from -1 makes the query return the lowest client first; port -1 below does the same
    // for ports.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0)
            connectIfReadable(seq, ourPort, self, id, snd_seq_port_info_get_port(port));
    }
}

std::string clientName(snd_seq_t* seq, int client) {
    snd_seq_client_info_t* info;
    snd_seq_client_info_alloca(&info);
    // A client that has left, or has no name, gives an empty name, and that empty name is still
    // posted to the device handler.
    if (snd_seq_get_any_client_info(seq, client, info) < 0) return {};
    const char* name = snd_seq_client_info_get_name(info);
    return name ? name : "";
}

}  // namespace

// Clears alive, wakes the thread and joins it; seq_ is destroyed only after this body, so the
// handle is never closed under the running thread.
AlsaMidiEventSource::~AlsaMidiEventSource() {
    if (handlers_) handlers_->alive = false;
    if (seq_ && seq_->wake[1] >= 0) {
        const char stop = 1;
        (void)!write(seq_->wake[1], &stop, 1);
    }
    if (thread_.joinable()) thread_.join();
}

bool AlsaMidiEventSource::start(EventHandler onEvent, DeviceHandler onDeviceConnected) {
    // A second call keeps the first handlers, ignores the new ones and reports success.
    if (seq_) return true;
    // The library prints its own complaints to stderr; ours is one log line.
    snd_lib_error_set_handler(&quietAlsa);
    auto seq = std::make_unique<Sequencer>();
    // Nonblocking, so the reader can drain all pending events and stop when the input reports none
    // left.
    const bool opened = snd_seq_open(&seq->handle, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) >= 0;
    // The audio output's own use of the library keeps its messages.
    snd_lib_error_set_handler(nullptr);
    if (!opened) {
        // Keeps the Sequencer's destructor from closing a handle that was never opened.
        seq->handle = nullptr;
        return false;
    }
    snd_seq_set_client_name(seq->handle, "Tickora");
    seq->self = snd_seq_client_id(seq->handle);
    seq->port = snd_seq_create_simple_port(seq->handle, "Tickora Pedals",
                                           SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // Returning here destroys the local Sequencer, closing the handle and any pipe end already
    // made, and leaves seq_ null so a later start tries again.
    if (seq->port < 0 || pipe(seq->wake) != 0) return false;
    // Ports that appear later are announced on the system's announce port.
    snd_seq_connect_from(seq->handle, seq->port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    connectEveryReadablePort(seq->handle, seq->port, seq->self);

    // seq_ and handlers_ are set before the thread starts because run reads both at once.
    handlers_ = std::make_shared<Handlers>();
    handlers_->onEvent = std::move(onEvent);
    handlers_->onDevice = std::move(onDeviceConnected);
    seq_ = std::move(seq);
    thread_ = std::thread([this] { run(); });
    return true;
}

void AlsaMidiEventSource::run() {
    snd_seq_t* seq = seq_->handle;
    const int count = snd_seq_poll_descriptors_count(seq, POLLIN);
    std::vector<pollfd> fds(std::size_t(count) + 1);
    snd_seq_poll_descriptors(seq, fds.data(), unsigned(count), POLLIN);
    // The pipe's read end goes last, so fds.back() is the stop signal.
    fds[std::size_t(count)] = {seq_->wake[0], POLLIN, 0};
    std::set<int> namedClients;
    const std::shared_ptr<Handlers> handlers = handlers_;

    const auto hand = [handlers](MidiEvent event) {
        DispatchQueue::main().async([handlers, event] {
            if (handlers->alive && handlers->onEvent) handlers->onEvent(event);
        });
    };

    for (;;) {
        // A failed wait, such as one cut short by a signal, is simply repeated.
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        // A stop byte ends the thread at once, dropping any sequencer events still pending.
        if (fds.back().revents) return;
        snd_seq_event_t* ev = nullptr;
        while (snd_seq_event_input(seq, &ev) >= 0 && ev) {
            switch (ev->type) {
                case SND_SEQ_EVENT_PORT_START:
                    connectIfReadable(seq, seq_->port, seq_->self, ev->data.addr.client, ev->data.addr.port);
                    break;
                case SND_SEQ_EVENT_NOTEON:
                    hand({MidiEvent::Kind::noteOn, ev->data.note.note, ev->data.note.velocity});
                    break;
                case SND_SEQ_EVENT_CONTROLLER:
                    hand({MidiEvent::Kind::controller, std::int64_t(ev->data.control.param),
                          std::int64_t(ev->data.control.value)});
                    break;
                default:
                    break;
            }
            const bool fromDevice = ev->type == SND_SEQ_EVENT_NOTEON || ev->type == SND_SEQ_EVENT_CONTROLLER;
            // insert succeeds only for a client id not seen before, so each sending client's name
            // is posted once for the thread's life; port starts never count as a device.
            if (fromDevice && namedClients.insert(ev->source.client).second) {
                std::string name = clientName(seq, ev->source.client);
                DispatchQueue::main().async([handlers, name] {
                    if (handlers->alive && handlers->onDevice) handlers->onDevice(name);
                });
            }
            ev = nullptr;
        }
    }
}

}  // namespace tickora
