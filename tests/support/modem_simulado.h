/*
 * Answers AT commands on the master side of a pseudo-terminal from one thread. servir() collects
 * bytes and hands each line ended by CR to responder(); after AT+CMGS the bytes are message text
 * instead, until Ctrl-Z calls fimDoTexto(). Tests fill the inbox and the refused numbers and read
 * what was sent, all under one mutex shared with the thread.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace talvex::test {

// A GSM modem on a pseudo-terminal: the program opens porta() as its serial port; a thread answers the AT
// commands in text mode as a modem does (echo off), keeps what was sent and lists the messages it holds.
class ModemSimulado {
public:
    struct Recebida {
        int codigo;
        std::string telefone, data, texto;
        bool lida;
    };
    struct Enviada {
        std::string telefone, texto;
    };

    explicit ModemSimulado(int bandejas = 1) : m_bandejas(bandejas) {
        // The slave can be opened only after grantpt() and unlockpt(), so this order matters.
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_master);
        unlockpt(m_master);
        m_porta = QString::fromLatin1(ptsname(m_master));
        // The slave stays open here too, so the line survives the program's closing and reopening it.
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(m_slave, &t);
        // Raw mode turns off the terminal's echo and its change of CR into LF; servir() needs the
        // CR to find the end of a command.
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        m_thread = std::thread([this] { servir(); });
    }
    ~ModemSimulado() {
        // The thread sees this within about 20 ms, the poll's time-out. It is joined before the
        // descriptors it uses are closed.
        m_parar = true;
        m_thread.join();
        ::close(m_slave);
        ::close(m_master);
    }
    ModemSimulado(const ModemSimulado&) = delete;
    ModemSimulado& operator=(const ModemSimulado&) = delete;

    QString porta() const { return m_porta; }
    // The number must be written exactly as the program puts it in AT+CMGS; the strings are
    // compared whole.
    void recusar(const std::string& telefone) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_recusados.insert(telefone);
    }
    void receber(const Recebida& r) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_caixa.push_back(r);
    }
    std::vector<Enviada> enviadas() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_enviadas;
    }
    int bandeja() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_bandeja;
    }

private:
    void escrever(const std::string& s) { (void)!::write(m_master, s.data(), s.size()); }

    void responder(const std::string& cmd) {
        std::lock_guard<std::mutex> l(m_mutex);
        const auto ok = [this](const std::string& antes = {}) { escrever(antes + "\r\nOK\r\n"); };
        if (cmd == "AT" || cmd == "ATE0" || cmd == "AT+CMGF=1")
            ok();
        else if (cmd.rfind("AT+CMGS=\"", 0) == 0) {
            // The prefix has 9 characters and the closing quote is dropped: AT+CMGS="123" has 13
            // characters, so 3 are taken from position 9.
            m_destino = cmd.substr(9, cmd.size() - 10);
            m_texto.clear();
            m_escrevendo = true;
            // The prompt takes the place of OK; the final result comes from fimDoTexto().
            escrever("\r\n> ");
        } else if (cmd == "AT+CGSN")
            ok("\r\n356938035643809\r\n");
        else if (cmd == "AT+CIMI")
            ok("\r\n724060123456789\r\n");
        else if (cmd == "AT+COPS?")
            ok("\r\n+COPS: 0,0,\"VIVO\"\r\n");
        else if (cmd == "AT+CSQ")
            ok("\r\n+CSQ: 21,99\r\n");
        else if (cmd == "AT+CREG?")
            ok("\r\n+CREG: 0,1\r\n");
        else if (cmd == "AT+CGMI")
            ok("\r\nSIMCOM\r\n");
        else if (cmd == "AT+CGMM")
            ok("\r\nSIM800\r\n");
        else if (cmd == "AT+CGMR")
            ok("\r\nRevision:1418B04\r\n");
        else if (cmd == "AT+SIMSEL?" && m_bandejas > 1)
            ok("\r\n+SIMSEL: " + std::to_string(m_bandeja) + "\r\n");
        else if (cmd.rfind("AT+SIMSEL=", 0) == 0 && m_bandejas > 1) {
            // The number follows 10 characters of prefix, so "AT+SIMSEL=2" gives 2. It is not
            // compared with m_bandejas.
            m_bandeja = std::atoi(cmd.c_str() + 10);
            ok();
        } else if (cmd.rfind("AT+CMGL=\"", 0) == 0) {
            const std::string filtro = cmd.substr(9, cmd.size() - 10);
            std::string r;
            for (Recebida& m : m_caixa) {
                // Any filter other than these two, such as "ALL", lists every message.
                if ((filtro == "REC READ" && !m.lida) || (filtro == "REC UNREAD" && m.lida))
                    continue;
                r += "\r\n+CMGL: " + std::to_string(m.codigo) + ",\"" + (m.lida ? "REC READ" : "REC UNREAD") +
                     "\",\"" + m.telefone + "\",,\"" + m.data + "\"\r\n" + m.texto;
                // Marked after its line was built, so a new message is listed once as unread and
                // from then on as read.
                m.lida = true;
            }
            ok(r + "\r\n");
        } else
            escrever("\r\nERROR\r\n");
    }

    void fimDoTexto() {
        std::lock_guard<std::mutex> l(m_mutex);
        m_escrevendo = false;
        // A refused message is not kept among the sent ones and does not advance the index.
        if (m_recusados.count(m_destino)) {
            escrever("\r\n+CMS ERROR: 500\r\n");
            return;
        }
        m_enviadas.push_back({m_destino, m_texto});
        escrever("\r\n+CMGS: " + std::to_string(++m_indice) + "\r\n\r\nOK\r\n");
    }

    void servir() {
        // Kept across reads, because a command may arrive in several pieces.
        std::string linha;
        while (!m_parar) {
            pollfd p{m_master, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char buf[512];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                const char c = buf[i];
                // Tested for each byte, since one read may hold the end of a command and the start
                // of its text. Line breaks inside the text are kept.
                if (m_escrevendo) {
                    if (c == 0x1a)
                        fimDoTexto();
                    else
                        m_texto += c;
                    continue;
                }
                if (c == '\r') {
                    if (!linha.empty())
                        responder(linha);
                    linha.clear();
                } else if (c != '\n') {
                    linha += c;
                }
            }
        }
    }

    int m_master = -1, m_slave = -1;
    QString m_porta;
    std::thread m_thread;
    std::atomic<bool> m_parar{false};
    std::mutex m_mutex;
    int m_bandejas, m_bandeja = 1, m_indice = 0;
    // Touched by the server thread alone, so servir() reads it without the mutex.
    bool m_escrevendo = false;
    std::string m_destino, m_texto;
    std::set<std::string> m_recusados;
    std::vector<Recebida> m_caixa;
    std::vector<Enviada> m_enviadas;
};

} // namespace talvex::test
