#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>

class QBuffer;

// The default internet time source; installations may point it elsewhere in the configuration file.
inline constexpr const char* kServidorNTPPadrao = "pool.ntp.org";

// Text, number and date routines of the older screens. It holds no state: every screen that needs it makes
// its own instance.
class TUtils {
public:
    // Exactly 11 (14) digits with both modulus-11 check digits right; one digit repeated is never valid. A
    // non-digit raises EConvertError, so callers strip punctuation first.
    bool ValidaCPF(const QString& num) const;
    bool ValidaCNPJ(const QString& num) const;
    QString FormataCPF(const QString& CPF) const;
    QString FormataCNPJ(const QString& CNPJ) const;

    // Digits plus the characters listed in AManterCaracter, in their order.
    QString RemoveChar(const QString& Texto, const QString& AManterCaracter) const;
    QString RemoveCharValor(const QString& Texto) const;
    // Plain US-ASCII: accented letters lose their accents, anything without a plain form becomes "?".
    QString RemoveAcento(const QString& pText) const;
    // Adds the next mask character of a telephone number while it is typed: (11)4321-8765, (11)94321-8765.
    QString MascaraTelefone(const QString& Texto) const;

    // The date re-written in the short date format, "Data Inválida!" when it does not parse, empty for an
    // empty text or the empty mask.
    QString ValidaData(const QString& data) const;
    QString DataPorExtenso(const QDate& data) const;
    // The amount in reais and centavos, as promissory notes print it; out of range shows a message.
    QString Extenso(double valor) const;

    double ObterAliquotaInterestadual(int ACodigoUF) const;

    // Date and time (local) from an SNTP server ("host" or "host:port"; empty means the default pool).
    // Null when no complete answer arrives in time; an unknown host raises, and so does a name the resolver
    // does not answer within the same time (a dead resolver holds nobody up: its lookup is left behind).
    QDateTime ObterDataHoraInternet(const QString& servidor = QString(), int timeoutMs = 5000) const;
    // How the server's name becomes addresses (the system's resolver when empty): called on a thread of its
    // own, it may block; an empty list is an unknown name. Tests put their own in its place.
    static inline std::function<QStringList(const QString& nome)> ResolverServidorHora;

    QString GetComputerNameFunc() const;
    // Linux has no drive letters, so the answer is always the null character.
    QChar GetWindowsDrive() const;
    // The trimmed path ending in the platform's folder separator.
    QString PathWithDelim(const QString& APath) const;
    QStringList& sBreakApart(const QString& BaseString, const QString& BreakString,
                             QStringList& StringList) const;
    Qt::CheckState StrToCheckBoxState(const QString& aState) const;
    QString SubstituirPosicao(const QString& aTexto, QChar aValor, int aPosicao) const;
    // A Saturday seen two days later or a Sunday seen the next day stays; any other date becomes today.
    QDate SubstituirData(const QDate& aData, const QDate& hoje = QDate::currentDate()) const;
    QString TrimStart(const QString& conteudo, QChar caracter) const;
    // Each character followed by a blank; non-printable ones and quotes as "#<code>".
    QString Converte(const QString& cmd) const;
    // An interface other than loopback is up and has an address.
    bool InternetConectado() const;
    // A copy of the named resource of the program (Qt resource ":/<name>"), positioned at 0.
    std::unique_ptr<QBuffer> LoadRcDataToMemoryStream(const QString& ANameResource) const;
    // 32 upper-case hexadecimal digits of the UTF-8 bytes.
    QString MD5(const QString& Texto) const;
};
