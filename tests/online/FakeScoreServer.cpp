/*
 * A loopback HTTP score server for tests, served by one background thread. The constructor binds a
 * free port, listens and starts run(), which accepts one connection at a time and reads its GET
 * head. Depending on the set behaviour it then holds the connection, hangs up, stalls, drips a
 * reply, or decodes the query and answers addUser, uploadScore or downloadScore from in-memory
 * users and boards. One mutex guards everything shared with the test thread: behaviour, seeded
 * data, recorded requests and problems. A byte written to the wake pipe ends every wait, so the
 * destructor can join the thread.
 */
#include "online/FakeScoreServer.h"

#include "online/QueryDecoder.h"
#include "online/ScoreServer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvelle_test {

namespace {

// A request head past 64 KiB is abandoned. The size is checked before each further read, so a head
// can exceed the limit by at most one buffer.
constexpr size_t REQUEST_LIMIT = 64 * 1024;
constexpr int REQUEST_WAIT_MS = 5000;
constexpr int STALL_LIMIT_MS = 10000;
constexpr int DRIP_INTERVAL_MS = 100;
// Number of leading rows a download lists before only the requester's own row may be added.
constexpr size_t BOARD_ROWS = 10;

int loopbackSocket(int& port)
{
    // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname then
    // reads back into port.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string urlFor(int port)
{
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// True when fd has data (or was closed by its peer); false on time-out or
// when the wake descriptor says the server is stopping.
bool waitReadable(int fd, int wakeFd, int timeoutMs)
{
    // The wake pipe is polled together with the client, so a stop request ends any wait and wins
    // even when data also arrived. Any non-zero revents, hangup or error included, counts as
    // readable, and the following recv then returns 0 or less.
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0)
        return false;
    return !(fds[1].revents & POLLIN) && fds[0].revents;
}

bool sendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. Partial sends
        // loop until every byte is out, and a send that fails or sends nothing gives false.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

std::string headerFor(int status, size_t length)
{
    // Connection: close together with an exact Content-Length lets the client know where the body
    // ends.
    return "HTTP/1.1 " + std::to_string(status) + " " + statusText(status)
         + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(length)
         + "\r\nConnection: close\r\n\r\n";
}

bool isNumber(const std::string& text)
{
    // An optional minus sign, then 1 to 9 digits, so the later stoi always fits an int. For
    // example, "-123" passes, while "", "-" and "1234567890" fail.
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && text.size() < 10 + start
        && std::all_of(text.begin() + start, text.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)); });
}

std::string failure(int code)
{
    // Failure replies are the word "failure", then the numeric code, each on its own line.
    return "failure\n" + std::to_string(code) + "\n";
}

bool allowedNameCharacter(char c)
{
    return isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '.';
}

bool profane(std::string name)
{
    // Works on a lowercased copy, so the listed word is caught in any case.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(tolower(c)); });
    return name.find("darn") != std::string::npos;
}

} // namespace

FakeScoreServer::FakeScoreServer()
{
    listenFd_ = loopbackSocket(port_);
    // The wake pipe is created before the thread starts, because run() polls its read end from the
    // first wait.
    if (listen(listenFd_, 8) != 0 || pipe2(wakeFds_, O_CLOEXEC) != 0)
        throw std::runtime_error("listen");
    thread_ = std::thread([this] { run(); });
}

FakeScoreServer::~FakeScoreServer()
{
    // The byte wakes run() and any wait inside a connection, so join returns. Held clients are
    // closed only after the thread can no longer add to held_.
    char stop = 1;
    (void)!write(wakeFds_[1], &stop, 1);
    thread_.join();
    for (int client : held_)
        close(client);
    close(listenFd_);
    close(wakeFds_[0]);
    close(wakeFds_[1]);
}

int FakeScoreServer::connections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

std::string FakeScoreServer::baseUrl() const
{
    return urlFor(port_);
}

std::string FakeScoreServer::refusingUrl()
{
    int port = 0;
    // Binds and closes a socket to get a port that nothing is listening on afterwards, so a
    // connection to it is refused.
    close(loopbackSocket(port));
    return urlFor(port);
}

void FakeScoreServer::setBehaviour(Behaviour behaviour)
{
    std::lock_guard<std::mutex> lock(mutex_);
    behaviour_ = behaviour;
}

void FakeScoreServer::setCannedReply(int status, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    behaviour_ = Behaviour::Canned;
    cannedStatus_ = status;
    cannedBody_ = body;
}

void FakeScoreServer::refuseRequestsContaining(const std::string& part)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refusedPart_ = part;
}

void FakeScoreServer::addUser(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    users_[name] = "seeded";
}

void FakeScoreServer::addScore(const std::string& name, int type, int level, int score, int status)
{
    std::lock_guard<std::mutex> lock(mutex_);
    users_.emplace(name, "seeded");
    // ++uploads_ gives each entry an order stamp shared with real uploads; downloads use it to
    // break score ties. emplace leaves an existing user's version untouched.
    boards_[{type, level}][name] = Entry{score, status, ++uploads_};
}

std::vector<std::string> FakeScoreServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> FakeScoreServer::problems() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return problems_;
}

std::string FakeScoreServer::versionOf(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = users_.find(name);
    return found == users_.end() ? "" : found->second;
}

void FakeScoreServer::run()
{
    for (;;) {
        // A timeout of -1 waits for a connection indefinitely. false comes only from the wake pipe
        // or from poll failing, and it ends the thread.
        if (!waitReadable(listenFd_, wakeFds_[0], -1))
            return;
        int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
            // A held connection is counted but never read or answered, so the client is left
            // waiting until the destructor closes it.
            if (behaviour_ == Behaviour::Mute) {
                held_.push_back(client);
                continue;
            }
        }
        // A 5-second send limit keeps a client that never reads from blocking the only server
        // thread.
        timeval sendLimit{5, 0};
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
        serveConnection(client);
        close(client);
    }
}

void FakeScoreServer::serveConnection(int client)
{
    std::string target;
    if (!readRequest(client, target))
        return;
    Behaviour behaviour;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied under the lock so the test can change the behaviour while this connection is
        // being served. Hangup closes after reading the request, with no reply.
        behaviour = behaviour_;
    }
    switch (behaviour) {
    case Behaviour::Hangup: return;
    case Behaviour::Stall: return stall(client);
    case Behaviour::Drip: return drip(client);
    default: return answer(client, target);
    }
}

// Reads the request head and returns its target ("/path?query").
bool FakeScoreServer::readRequest(int client, std::string& target)
{
    std::string head;
    while (head.find("\r\n\r\n") == std::string::npos) {
        char buffer[4096];
        // Reads until the blank line that ends the head. A time-out, a stop or a closed peer
        // abandons the request without recording a problem.
        if (head.size() > REQUEST_LIMIT || !waitReadable(client, wakeFds_[0], REQUEST_WAIT_MS))
            return false;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        head.append(buffer, static_cast<size_t>(n));
    }
    size_t first = head.find(' ');
    size_t second = head.find(' ', first + 1);
    // The head must begin with "GET ", and its second space must be followed by " HTTP/1.1\r". For
    // example, "GET /vgscores.php?x HTTP/1.1" gives the target "/vgscores.php?x".
    if (head.compare(0, 4, "GET ") != 0 || second == std::string::npos
        || head.compare(second, 10, " HTTP/1.1\r") != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first line of the bad head is recorded.
        problem("not an HTTP/1.1 GET: " + head.substr(0, head.find('\r')));
        return false;
    }
    target = head.substr(first + 1, second - first - 1);
    return true;
}

void FakeScoreServer::answer(int client, const std::string& target)
{
    std::pair<int, std::string> reply = handle(target);
    sendAll(client, headerFor(reply.first, reply.second.size()) + reply.second);
}

// Waits until the client gives up (or the server stops).
void FakeScoreServer::stall(int client)
{
    char buffer[256];
    while (waitReadable(client, wakeFds_[0], STALL_LIMIT_MS))
        if (recv(client, buffer, sizeof buffer, 0) <= 0)
            return;
}

void FakeScoreServer::drip(int client)
{
    // A 100-byte body sent one byte every 100 ms, so the full reply takes about ten seconds. A
    // wake byte, or poll failing, stops it early.
    std::string body = "success\n0\n" + std::string(90, 'z');
    if (!sendAll(client, headerFor(200, body.size())))
        return;
    for (char c : body) {
        if (!sendAll(client, std::string(1, c)))
            return;
        pollfd wake{wakeFds_[0], POLLIN, 0};
        if (poll(&wake, 1, DRIP_INTERVAL_MS) != 0)
            return;
    }
}

std::pair<int, std::string> FakeScoreServer::handle(const std::string& target)
{
    // The whole handling runs under the lock, which problem() and the reply helpers rely on.
    std::lock_guard<std::mutex> lock(mutex_);
    size_t mark = target.find('?');
    if (target.substr(0, mark) != "/vgscores.php") {
        problem("wrong path: " + target.substr(0, mark));
        return {404, "no such page\n"};
    }
    DecodedQuery query = decodeQuery(mark == std::string::npos ? "" : target.substr(mark + 1));
    if (!query.valid) {
        problem("undecodable query: " + query.error);
        return {400, "bad query\n"};
    }
    // Every decoded request is recorded, including canned and refused ones, before the behaviour
    // is consulted.
    requests_.push_back(query.fields);
    if (behaviour_ == Behaviour::Canned)
        return {cannedStatus_, cannedBody_};
    // A request containing the refused text gets a 200 reply carrying an UNKNOWN_LEVEL failure.
    if (!refusedPart_.empty() && query.fields.find(refusedPart_) != std::string::npos)
        return {200, failure(ScoreServer::UNKNOWN_LEVEL)};

    Fields fields;
    size_t start = 0;
    for (;;) {
        size_t end = query.fields.find('&', start);
        // Splits on '&' into key and value pairs. A field without '=' gets an empty value, so
        // "op=a&b" gives (op, a) and (b, "").
        std::string field = query.fields.substr(start, end == std::string::npos ? end : end - start);
        size_t equals = field.find('=');
        fields.emplace_back(field.substr(0, equals), equals == std::string::npos ? "" : field.substr(equals + 1));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // The operation is recognised only as the first field.
    std::string op = fields[0].first == "op" ? fields[0].second : "";
    size_t problemCount = problems_.size();
    std::string body;
    if (op == "addUser")
        body = addUserReply(fields);
    else if (op == "uploadScore")
        body = uploadReply(fields);
    else if (op == "downloadScore")
        body = downloadReply(fields);
    else
        problem("unknown operation: " + query.fields);
    // A problem added by a helper turns the reply into 400. In that case the helpers return an
    // empty body, which is discarded here.
    if (problems_.size() != problemCount)
        return {400, "bad request\n"};
    return {200, body};
}

// The caller holds the lock.
void FakeScoreServer::problem(const std::string& text)
{
    problems_.push_back(text);
}

namespace {

// The keys of a request in their fixed order, and its numbers well-formed.
bool fieldsAre(const std::vector<std::pair<std::string, std::string>>& fields,
               std::initializer_list<const char*> keys, size_t firstNumber)
{
    // Keys must match in exact count and order. Values from index firstNumber on must pass
    // isNumber, which keeps the later stoi calls from throwing.
    if (fields.size() != keys.size())
        return false;
    size_t i = 0;
    for (const char* key : keys) {
        if (fields[i].first != key || (i >= firstNumber && !isNumber(fields[i].second)))
            return false;
        ++i;
    }
    return true;
}

} // namespace

std::string FakeScoreServer::addUserReply(const Fields& fields)
{
    // firstNumber 3 is past the last field, so the version is stored as text without a number
    // check.
    if (!fieldsAre(fields, {"op", "user", "version"}, 3)) {
        problem("malformed add-user request");
        return "";
    }
    const std::string& name = fields[1].second;
    // Checked in order: length from 1 to SCORE_NAME_LENGTH, then allowed characters, then the word
    // filter, then whether the name is taken.
    if (name.empty() || name.size() > ScoreServer::SCORE_NAME_LENGTH)
        return failure(ScoreServer::NAME_LENGTH);
    if (!std::all_of(name.begin(), name.end(), allowedNameCharacter))
        return failure(ScoreServer::NAME_CHARACTERS);
    if (profane(name))
        return failure(ScoreServer::NAME_PROFANITY);
    if (users_.count(name))
        return failure(ScoreServer::NAME_TAKEN) + suggestionsFor(name);
    users_[name] = fields[2].second;
    return "success\n";
}

std::string FakeScoreServer::suggestionsFor(const std::string& name) const
{
    std::string lines;
    int found = 0;
    for (int n = 1; found < 3; ++n) {
        std::string number = std::to_string(n);
        // Appends 1, 2, 3 and so on, cutting the name so the result stays within
        // SCORE_NAME_LENGTH. For example, with "ann" and "ann1" taken, the suggestions are ann2,
        // ann3 and ann4.
        std::string candidate = name.substr(0, ScoreServer::SCORE_NAME_LENGTH - number.size()) + number;
        if (!users_.count(candidate)) {
            lines += candidate + "\n";
            ++found;
        }
    }
    return lines;
}

bool FakeScoreServer::boardKey(const Fields& fields, std::string& refusal, std::pair<int, int>& key)
{
    // Fields 2 and 3 already passed isNumber, so stoi cannot throw here.
    int type = std::stoi(fields[2].second);
    int level = std::stoi(fields[3].second);
    if (type < 0 || type >= ScoreServer::BOARD_TYPE_COUNT) {
        refusal = failure(ScoreServer::UNKNOWN_TYPE);
        return false;
    }
    // OVERALL_LEVEL is accepted for every type. Any other level must lie in 0 up to the type's
    // table count minus one.
    if (level != ScoreServer::OVERALL_LEVEL && (level < 0 || level >= ScoreServer::LEVEL_TABLE_COUNTS[type])) {
        refusal = failure(ScoreServer::UNKNOWN_LEVEL);
        return false;
    }
    key = {type, level};
    return true;
}

// Line 2 tells what the addressed board did with the score.
std::string FakeScoreServer::uploadReply(const Fields& fields)
{
    if (!fieldsAre(fields, {"op", "user", "type", "level", "score", "cheat"}, 2)) {
        problem("malformed upload request");
        return "";
    }
    const std::string& name = fields[1].second;
    if (!users_.count(name))
        return failure(ScoreServer::UNKNOWN_USER);
    std::string refusal;
    std::pair<int, int> key;
    if (!boardKey(fields, refusal, key))
        return refusal;
    // The cheat field is stored as the entry's status, and the entry takes a fresh order stamp.
    Entry entry{std::stoi(fields[4].second), std::stoi(fields[5].second), ++uploads_};
    Board& board = boards_[key];
    auto found = board.find(name);
    if (found == board.end()) {
        board.emplace(name, entry);
        return "success\nadded\n";
    }
    // Lower scores are better. An equal or higher score is kept, and only a strictly lower one
    // replaces the entry with its new stamp. For example, with 40 on the board, 40 gives "kept"
    // and 35 gives "updated".
    if (entry.score >= found->second.score)
        return "success\nkept\n";
    found->second = entry;
    return "success\nupdated\n";
}

// The best rows (fewest steps, earlier first), and the requesting user's own
// row after them when it is further down.
std::string FakeScoreServer::downloadReply(const Fields& fields)
{
    if (!fieldsAre(fields, {"op", "user", "type", "level"}, 2)) {
        problem("malformed download request");
        return "";
    }
    std::string refusal;
    std::pair<int, int> key;
    if (!boardKey(fields, refusal, key))
        return refusal;
    // operator[] creates an empty board for a valid key that never had uploads, which yields
    // "success", then 0.
    const Board& board = boards_[key];
    std::vector<std::pair<std::string, Entry>> ranked(board.begin(), board.end());
    // Ranks by score, lowest first, then by order stamp, so the earlier of two tied scores ranks
    // above.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second.score != b.second.score ? a.second.score < b.second.score : a.second.order < b.second.order;
    });
    // The count line is the full board size, not the number of rows listed.
    std::string reply = "success\n" + std::to_string(ranked.size()) + "\n";
    for (size_t i = 0; i < ranked.size(); ++i) {
        // Rows past the first ten are skipped unless they belong to the requester. For example, a
        // requester ranked 12th gets ten rows, then their own row beginning with 12.
        if (i >= BOARD_ROWS && ranked[i].first != fields[1].second)
            continue;
        reply += std::to_string(i + 1) + "\t" + ranked[i].first + "\t" + std::to_string(ranked[i].second.score) + "\t"
               + std::to_string(ranked[i].second.status) + "\n";
    }
    return reply;
}

} // namespace corvelle_test
