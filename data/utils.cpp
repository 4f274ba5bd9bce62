/*
 * Checks and formats Brazilian tax numbers, dates, telephone numbers and amounts of money, and
 * reaches outside for a time server's clock, the network interfaces and the program's resources.
 * The helpers in the unnamed namespaces do the arithmetic: both tax number checks run through
 * validTaxId, and Extenso cuts an amount into groups of three digits for grupoPorExtenso. The text
 * methods return new strings and leave their input alone, whereas sBreakApart appends to the
 * caller's list. The time query first turns the name into an address on a separate thread and then
 * asks over UDP, with one deadline covering both steps.
 */
#include "data/utils.h"

#include "platform/base/convert_error.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUdpSocket>
#include <QtEndian>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

int digitValue(const QString& num, int index) {
    const QChar c = num.at(index);
    // Tested against ASCII '0' to '9' rather than isDigit, which also accepts digits of other
    // scripts; the subtraction below would turn those into values far above 9.
    if (c < u'0' || c > u'9')
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c));
    return c.unicode() - u'0';
}

// True for an empty text as well, because the loop never runs; validTaxId has checked the length
// by then.
bool allSameDigit(const QString& num) {
    for (const QChar c : num)
        if (c != num.at(0))
            return false;
    return true;
}

// 11 minus the weighted sum modulo 11; 10 and 11 become 0.
int checkDigit(const QString& num, const QList<int>& weights) {
    int sum = 0;
    for (int i = 0; i < weights.size(); ++i)
        sum += digitValue(num, i) * weights.at(i);
    // Nine digits 111444777 with weights 10 down to 2 add up to 162; 162 % 11 is 8, so the digit
    // is 3. Remainders 0 and 1 give 11 and 10, which do not fit in one digit.
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

bool validTaxId(const QString& num, int length, const QList<int>& first, const QList<int>& second) {
    // The length comes first: the at() calls below rely on it, as do the weight lists, which need
    // length - 2 entries in first and length - 1 in second.
    if (num.size() != length)
        return false;
    // A number such as 11111111111 satisfies the arithmetic (both digits come out as 1), so it has
    // to be refused separately. A repeated letter is let through here and raises in digitValue.
    if (allSameDigit(num) && num.at(0).isDigit())
        return false;
    const int d1 = checkDigit(num, first);
    // The second digit is computed over the calculated d1, not the typed one. For 111444777 the
    // sum with d1 = 3 is 204, 204 % 11 is 6 and the digit is 5, so the number must end in 35.
    const int d2 = checkDigit(num.left(length - 2) + QChar(u'0' + d1), second);
    return digitValue(num, length - 2) == d1 && digitValue(num, length - 1) == d2;
}

const QStringList kUnidades = {QStringLiteral("Um"),     QStringLiteral("Dois"),  QStringLiteral("Tres"),
                               QStringLiteral("Quatro"), QStringLiteral("Cinco"), QStringLiteral("Seis"),
                               QStringLiteral("Sete"),   QStringLiteral("Oito"),  QStringLiteral("Nove")};
// Holds 11 to 19, so index 0 is 11; ten itself is the first entry of kDezenas.
const QStringList kDezAVinte = {
    QStringLiteral("Onze"),      QStringLiteral("Doze"),    QStringLiteral("Treze"),
    QStringLiteral("Quatorze"),  QStringLiteral("Quinze"),  QStringLiteral("Dezesseis"),
    QStringLiteral("Dezessete"), QStringLiteral("Dezoito"), QStringLiteral("Dezenove")};
const QStringList kDezenas = {
    QStringLiteral("Dez"),      QStringLiteral("Vinte"),     QStringLiteral("Trinta"),
    QStringLiteral("Quarenta"), QStringLiteral("Cinquenta"), QStringLiteral("Sessenta"),
    QStringLiteral("Setenta"),  QStringLiteral("Oitenta"),   QStringLiteral("Noventa")};
const QStringList kCentenas = {
    QStringLiteral("Cento"),        QStringLiteral("Duzentos"),   QStringLiteral("Trezentos"),
    QStringLiteral("Quatrocentos"), QStringLiteral("Quinhentos"), QStringLiteral("Seiscentos"),
    QStringLiteral("Setecentos"),   QStringLiteral("Oitocentos"), QStringLiteral("Novecentos")};

// Three digits in words.
QString grupoPorExtenso(const QString& g) {
    // g must hold three ASCII digits, since each one is used as a list index. "000" gives an empty
    // text, which Extenso uses to tell that a group is absent.
    const QChar h = g.at(0), t = g.at(1), u = g.at(2);
    QString dezena, unidade, centena;
    // 11 to 19 are single words, so "115" becomes "Cento e Quinze". "110" takes the other branch
    // and finds "Dez" among the tens.
    if (t == u'1' && u != u'0') {
        unidade = kDezAVinte.at(u.unicode() - u'1');
    } else {
        if (t != u'0')
            dezena = kDezenas.at(t.unicode() - u'1');
        if (u != u'0')
            unidade = kUnidades.at(u.unicode() - u'1');
    }
    // Exactly 100 has a word of its own; 101 to 199 use "Cento".
    if (h == u'1' && dezena.isEmpty() && unidade.isEmpty())
        centena = QStringLiteral("cem");
    else if (h != u'0')
        centena = kCentenas.at(h.unicode() - u'1');

    QString r = centena;
    if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()))
        r += QStringLiteral(" e ");
    r += dezena;
    if (!dezena.isEmpty() && !unidade.isEmpty())
        r += QStringLiteral(" e ");
    r += unidade;
    return r;
}

// NTP counts seconds from 1900; Unix from 1970.
constexpr quint64 kNtpToUnixSeconds = 2208988800ULL;

} // namespace

bool TUtils::ValidaCPF(const QString& num) const {
    return validTaxId(num, 11, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool TUtils::ValidaCNPJ(const QString& num) const {
    return validTaxId(num, 14, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

QString TUtils::FormataCPF(const QString& CPF) const {
    // Nothing is validated: mid() past the end gives an empty text, so a short number still
    // receives all its punctuation.
    return CPF.mid(0, 3) + u'.' + CPF.mid(3, 3) + u'.' + CPF.mid(6, 3) + u'-' + CPF.mid(9, 2);
}

QString TUtils::FormataCNPJ(const QString& CNPJ) const {
    return CNPJ.mid(0, 2) + u'.' + CNPJ.mid(2, 3) + u'.' + CNPJ.mid(5, 3) + u'/' + CNPJ.mid(8, 4) + u'-' +
           CNPJ.mid(12, 2);
}

QString TUtils::RemoveChar(const QString& Texto, const QString& AManterCaracter) const {
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto)
        if ((c >= u'0' && c <= u'9') || AManterCaracter.contains(c))
            r += c;
    return r;
}

QString TUtils::RemoveCharValor(const QString& Texto) const {
    // The comma stays as the decimal separator while thousands points go: "R$ 1.234,56" becomes
    // "1234,56".
    return RemoveChar(Texto, QStringLiteral(","));
}

QString TUtils::RemoveAcento(const QString& pText) const {
    // Canonical decomposition splits "ç" into "c" and a combining mark, which the loop drops. It
    // leaves "ª" and "º" whole, hence their own branches below.
    const QString decomposed = pText.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.unicode() < 0x80)
            r += c;
        else if (c.category() == QChar::Mark_NonSpacing)
            continue; // the accent of the letter just written
        else if (c == u'ª')
            r += u'a';
        else if (c == u'º')
            r += u'o';
        else
            r += u'?';
    }
    return r;
}

QString TUtils::MascaraTelefone(const QString& Texto) const {
    // Works on the length alone, so it has to run after each typed character: "1" becomes "(1",
    // "(11" becomes "(11)". A text of any other length comes back unchanged.
    QString r = Texto;
    if (r.size() == 1)
        r.prepend(u'(');
    if (r.size() == 3)
        r += u')';
    // A 9 right after the area code marks a nine-digit number, whose hyphen comes one position
    // later. The two tests on position 4 exclude each other, so a hyphen added here is not
    // followed by a second one.
    if (r.size() == 8 && r.at(4) != u'9')
        r += u'-';
    if (r.size() == 9 && r.at(4) == u'9')
        r += u'-';
    return r;
}

QString TUtils::ValidaData(const QString& data) const {
    if (data.isEmpty() || data == QStringLiteral("  /  /    "))
        return QString();
    const TFormatSettings& fs = TFormatSettings::Brazil();
    try {
        return DateToStr(StrToDate(data, fs), fs);
    } catch (const EConvertError&) {
        return QStringLiteral("Data Inválida!");
    }
}

QString TUtils::DataPorExtenso(const QDate& data) const {
    static const QStringList dias = {QStringLiteral("Domingo"),      QStringLiteral("Segunda-feira"),
                                     QStringLiteral("Terça-feira"),  QStringLiteral("Quarta-feira"),
                                     QStringLiteral("Quinta-feira"), QStringLiteral("Sexta-feira"),
                                     QStringLiteral("Sábado")};
    static const QStringList meses = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    if (!data.isValid())
        return QString();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday; the modulo moves Sunday to 0, the first
    // entry of dias.
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(dias.at(data.dayOfWeek() % 7))
        .arg(data.day())
        .arg(meses.at(data.month() - 1))
        .arg(data.year());
}

QString TUtils::Extenso(double valor) const {
    if (valor > 999999.99 || valor < 0) {
        ShowMessage(
            QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero "
                           "e menor que 999.999,99. Se não for corrigido o número não será escrito por "
                           "extenso."));
        return QString();
    }
    if (valor == 0)
        return QString();

    // The fixed width makes the cuts below valid: 1234.56 gives "001", "234" and "56", with
    // position 6 skipped as the decimal separator. The result is "Um Mil Duzentos e Trinta e
    // Quatro Reais, e Cinquenta e Seis Centavos."
    const QString texto = FormatFloat(QStringLiteral("000000.00"), valor, TFormatSettings::Brazil());
    const QString milhar = texto.mid(0, 3);
    const QString unidade = texto.mid(3, 3);
    const QString centavos = texto.mid(7, 2);
    const QString M = grupoPorExtenso(milhar);
    const QString U = grupoPorExtenso(unidade);
    const QString C = grupoPorExtenso(u'0' + centavos);

    QString r = M;
    // With no units after the thousands, "Reais" has to be added here, because the test further
    // down skips the group "000": 2000 gives "Dois Mil Reais".
    if (!M.isEmpty())
        r += unidade != QStringLiteral("000") ? QStringLiteral(" Mil ") : QStringLiteral(" Mil Reais");
    if (!U.isEmpty() &&
        ((!M.isEmpty() && unidade.startsWith(QStringLiteral("00")) && unidade.at(2) != u'0') || C.isEmpty()))
        r += u' ';
    if (!M.isEmpty() || !U.isEmpty())
        r += U;
    // The singular is for exactly one real; 1001 has thousands in front and takes "Reais".
    if (M.isEmpty() && unidade == QStringLiteral("001"))
        r += QStringLiteral(" Real");
    else if (unidade != QStringLiteral("000"))
        r += QStringLiteral(" Reais");
    if (C.isEmpty())
        return r + u' ';
    // Below one real r holds no words worth keeping, so the text starts with the centavos: 0.50
    // gives "Cinquenta Centavos."
    r = (M.isEmpty() && U.isEmpty()) ? C : r + QStringLiteral(", e ") + C;
    return r +
           (centavos == QStringLiteral("01") ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos."));
}

double TUtils::ObterAliquotaInterestadual(int ACodigoUF) const {
    // The ranges are not contiguous: 32 gets 7 although 31 and 33 get 12. A code in neither list
    // ends at 0 without an exception.
    if ((ACodigoUF >= 11 && ACodigoUF <= 17) || (ACodigoUF >= 21 && ACodigoUF <= 29) || ACodigoUF == 32 ||
        (ACodigoUF >= 50 && ACodigoUF <= 53))
        return 7;
    if (ACodigoUF == 31 || ACodigoUF == 33 || ACodigoUF == 35 || (ACodigoUF >= 41 && ACodigoUF <= 43))
        return 12;
    return 0;
}

namespace {

// The addresses of `nome`, or an exception once the deadline passes first. The lookup runs on a thread of
// its own that is left to finish by itself when it is late (a dead resolver may take a minute).
QStringList resolverComPrazo(const QString& nome, const QDeadlineTimer& deadline) {
    struct Estado {
        std::mutex m;
        std::condition_variable cv;
        bool pronto = false;
        QStringList enderecos;
    };
    // Owned jointly by this call and the detached thread, so the state outlives a call that gave
    // up and the late thread still has somewhere to write.
    auto estado = std::make_shared<Estado>();
    // Copied here, before the thread starts, so replacing ResolverServidorHora later does not
    // disturb a lookup under way.
    std::function<QStringList(const QString&)> resolver = TUtils::ResolverServidorHora;
    if (!resolver)
        resolver = [](const QString& n) {
            QStringList r;
            const QHostInfo info = QHostInfo::fromName(n);
            if (info.error() == QHostInfo::NoError)
                for (const QHostAddress& a : info.addresses())
                    r << a.toString();
            return r;
        };
    std::thread([estado, resolver, nome] {
        QStringList r;
        // An exception leaving a thread function would end the program; a lookup that throws
        // counts as an unknown name, with an empty list.
        try {
            r = resolver(nome);
        } catch (...) {
        }
        std::lock_guard g(estado->m);
        estado->enderecos = r;
        estado->pronto = true;
        estado->cv.notify_all();
    }).detach();
    std::unique_lock g(estado->m);
    // An endless deadline reports -1 as its remaining time, which would put the limit below in the
    // past, so it waits without one.
    if (deadline.isForever()) {
        estado->cv.wait(g, [&] { return estado->pronto; });
        return estado->enderecos;
    }
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline.remainingTime());
    // The predicate covers spurious wake-ups as well as a lookup that finished before the wait
    // began.
    if (!estado->cv.wait_until(g, limite, [&] { return estado->pronto; }))
        throw ERUVeException(
            QStringLiteral("O servidor de hora %1 não foi encontrado a tempo (o nome não teve resposta).")
                .arg(nome));
    return estado->enderecos;
}

} // namespace

QDateTime TUtils::ObterDataHoraInternet(const QString& servidor, int timeoutMs) const {
    QString host =
        servidor.trimmed().isEmpty() ? QString::fromLatin1(kServidorNTPPadrao) : servidor.trimmed();
    quint16 port = 123;
    const int colon = host.lastIndexOf(u':');
    // A port is split off only when there is a single colon and no bracket, so an IPv6 address
    // keeps its colons. "host:1123" gives port 1123; when the port is not between 1 and 65535, the
    // text stays whole and is looked up as it is.
    if (colon > 0 && !host.contains(u']') && host.count(u':') == 1) {
        bool ok = false;
        const uint p = host.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p <= 65535) {
            port = quint16(p);
            host.truncate(colon);
        }
    }
    // Comes after the port test, which needs the bracket to recognise an IPv6 address.
    host.remove(u'[').remove(u']');

    // Started before the lookup: with 5000 ms, a name that takes 3000 leaves 2000 for the answer.
    QDeadlineTimer deadline(timeoutMs);
    QHostAddress address;
    // A numeric address needs no lookup and starts no thread. For a name, the first address found
    // is the one asked; the others are not tried.
    if (!address.setAddress(host)) {
        const QStringList achados = resolverComPrazo(host, deadline);
        if (achados.isEmpty() || !address.setAddress(achados.constFirst()))
            throw ERUVeException(QStringLiteral("Servidor de hora não encontrado: %1").arg(host));
    }

    QUdpSocket socket;
    QByteArray request(48, '\0');
    request[0] = 0x1B; // leap 0, version 3, mode 3 (client)
    if (socket.writeDatagram(request, address, port) != request.size())
        throw ERUVeException(
            QStringLiteral("Falha ao consultar o servidor de hora: %1").arg(socket.errorString()));

    while (!deadline.hasExpired()) {
        // Datagrams already queued are read before waiting for new ones. A wait that fails or
        // times out leads to the null result.
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (socket.hasPendingDatagrams()) {
            QByteArray answer(int(socket.pendingDatagramSize()), '\0');
            QHostAddress from;
            quint16 fromPort = 0;
            const qint64 n = socket.readDatagram(answer.data(), answer.size(), &from, &fromPort);
            // Only a complete answer of the server asked counts.
            if (n < 48 || fromPort != port || !from.isEqual(address, QHostAddress::TolerantConversion))
                continue;
            const uchar* p = reinterpret_cast<const uchar*>(answer.constData());
            // Bytes 40 to 47 hold the server's transmit time, big-endian: 32 bits of seconds, then
            // 32 bits of fraction. Zero seconds means the time was not set, and the loop goes on
            // listening.
            const quint32 seconds = qFromBigEndian<quint32>(p + 40);
            const quint32 fraction = qFromBigEndian<quint32>(p + 44);
            if (seconds == 0)
                continue;
            // Seconds from 1900 wrap in 2036; values below 1970 belong to the next era.
            quint64 unixSeconds = seconds >= kNtpToUnixSeconds
                                      ? seconds - kNtpToUnixSeconds
                                      : quint64(seconds) + (1ULL << 32) - kNtpToUnixSeconds;
            // The fraction counts in units of 1/2^32 second, so 0x80000000 gives 500 ms; it is
            // widened to 64 bits first because the product does not fit in 32. In the later era, a
            // raw count of 100 has become 2085978596 Unix seconds.
            const qint64 msecs = qint64(unixSeconds) * 1000 + qint64((quint64(fraction) * 1000) >> 32);
            return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime();
        }
    }
    return QDateTime();
}

QString TUtils::GetComputerNameFunc() const {
    return QSysInfo::machineHostName().left(255);
}

QChar TUtils::GetWindowsDrive() const {
    return QChar();
}

QString TUtils::PathWithDelim(const QString& APath) const {
    QString r = APath.trimmed();
    const QChar sep = QDir::separator();
    // An empty path stays empty; a separator alone would name the root folder.
    if (!r.isEmpty() && !r.endsWith(sep))
        r += sep;
    return r;
}

QStringList& TUtils::sBreakApart(const QString& BaseString, const QString& BreakString,
                                 QStringList& StringList) const {
    // Qt splits at every character when the separator is empty, so the text is added whole
    // instead.
    if (BreakString.isEmpty()) {
        StringList.append(BaseString);
        return StringList;
    }
    // Adds to what the list already holds. Empty pieces are kept, so "a;;b" gives three entries
    // and positions stay meaningful.
    StringList.append(BaseString.split(BreakString, Qt::KeepEmptyParts));
    return StringList;
}

Qt::CheckState TUtils::StrToCheckBoxState(const QString& aState) const {
    // The comparison is exact, case included; an unknown or empty text means unchecked.
    if (aState == QStringLiteral("cbChecked"))
        return Qt::Checked;
    if (aState == QStringLiteral("cbGrayed"))
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

QString TUtils::SubstituirPosicao(const QString& aTexto, QChar aValor, int aPosicao) const {
    QString r = aTexto;
    // Positions count from 1; one outside the text leaves it unchanged.
    if (aPosicao >= 1 && aPosicao <= r.size())
        r[aPosicao - 1] = aValor;
    return r;
}

QDate TUtils::SubstituirData(const QDate& aData, const QDate& hoje) const {
    // Both cases mean that hoje is the Monday right after that weekend. A Saturday seen on Sunday
    // is one day away and becomes hoje, as does an invalid date.
    if (aData.isValid() && ((aData.dayOfWeek() == Qt::Saturday && aData.daysTo(hoje) == 2) ||
                            (aData.dayOfWeek() == Qt::Sunday && aData.daysTo(hoje) == 1)))
        return aData;
    return hoje;
}

QString TUtils::TrimStart(const QString& conteudo, QChar caracter) const {
    qsizetype i = 0;
    while (i < conteudo.size() && conteudo.at(i) == caracter)
        ++i;
    return conteudo.mid(i);
}

QString TUtils::Converte(const QString& cmd) const {
    QString r;
    for (const QChar c : cmd) {
        // Quote marks are written as codes, so A" becomes "A #34 ". A blank is printable and is
        // followed by another blank.
        if (c >= u' ' && c <= u'~' && c != u'"' && c != u'\'' && c != u'`')
            r += c;
        else
            r += u'#' + QString::number(c.unicode());
        r += u' ';
    }
    return r;
}

bool TUtils::InternetConectado() const {
    // Judges by the local interfaces alone and sends nothing, so a network without a way out to
    // the internet also gives true.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& itf : interfaces) {
        const auto flags = itf.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // Link-local addresses do not count: a machine can give itself one without any network
        // answering.
        for (const QNetworkAddressEntry& e : itf.addressEntries())
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal())
                return true;
    }
    return false;
}

std::unique_ptr<QBuffer> TUtils::LoadRcDataToMemoryStream(const QString& ANameResource) const {
    QFile resource(ANameResource.startsWith(u':') ? ANameResource : QStringLiteral(":/") + ANameResource);
    if (!resource.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("Recurso não encontrado: %1").arg(ANameResource));
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    constexpr qint64 chunk = 1 << 20;
    while (!resource.atEnd()) {
        const QByteArray part = resource.read(chunk);
        // Without this test a failing read could keep returning nothing while atEnd() stays false,
        // and the loop would not end.
        if (part.isEmpty() && resource.error() != QFileDevice::NoError)
            throw ERUVeException(QStringLiteral("Falha ao ler o recurso: %1").arg(ANameResource));
        stream->write(part);
    }
    // Writing left the position at the end, where a reader would find nothing. The caller owns the
    // buffer, which stays open.
    stream->seek(0);
    return stream;
}

QString TUtils::MD5(const QString& Texto) const {
    return QString::fromLatin1(
        QCryptographicHash::hash(Texto.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}
