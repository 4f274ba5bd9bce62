#include "components/ruve_sms.h"

#include "components/components_exceptions.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

QString SemEco(QString texto) {
    return texto.replace(QLatin1Char('\r'), QString()).trimmed();
}

} // namespace

TRUVeSMS::TRUVeSMS() = default;
TRUVeSMS::~TRUVeSMS() = default;

void TRUVeSMS::Ativar() {
    if (Modelo == TRUVeSMSModelo::modNenhum)
        throw ERUVeDeviceError(QStringLiteral("Selecione o modelo do modem SMS."));
    Device.TimeOut = TempoEsperaMs;
    Device.Ativar();
    try {
        Comando(QStringLiteral("ATE0"));
        Comando(QStringLiteral("AT+CMGF=1"));
    } catch (...) {
        Device.Desativar();
        throw;
    }
}

void TRUVeSMS::Desativar() {
    Device.Desativar();
}

QString TRUVeSMS::aguardar(const QList<QByteArray>& finais) {
    QByteArray resposta;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < TempoEsperaMs) {
        resposta += Device.LeString(4096, 50);
        for (const QByteArray& f : finais)
            if (resposta.contains(f)) {
                m_ultima = SemEco(QString::fromLatin1(resposta));
                return m_ultima;
            }
        if (resposta.contains("\r\nERROR\r\n") || resposta.contains("+CMS ERROR") ||
            resposta.contains("+CME ERROR")) {
            // The whole line of the error, for the operator.
            Device.LeString(4096, 20);
            m_ultima = SemEco(QString::fromLatin1(resposta));
            throw ERUVeDeviceError(QStringLiteral("O modem recusou o comando: %1").arg(m_ultima));
        }
    }
    m_ultima = SemEco(QString::fromLatin1(resposta));
    throw ERUVeDeviceError(
        QStringLiteral(
            "O modem não respondeu em %1 segundos. Confira a porta, o cabo e se o modem está ligado.")
            .arg(TempoEsperaMs / 1000));
}

QString TRUVeSMS::Comando(const QString& at) {
    if (!Device.Ativo())
        throw ERUVeDeviceError(QStringLiteral("O modem SMS não está ativo."));
    Device.EnviaString(at.toLatin1() + '\r');
    return aguardar({"\r\nOK\r\n", "OK\r\n"});
}

QString TRUVeSMS::valor(const QString& at, const QString& prefixo) {
    const QString r = Comando(at);
    for (QString linha : r.split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha == QStringLiteral("OK"))
            continue;
        if (prefixo.isEmpty())
            return linha;
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed();
    }
    return QString();
}

int TRUVeSMS::BandejasSimCard() const {
    return Modelo == TRUVeSMSModelo::modDaruma ? 2 : 1;
}

int TRUVeSMS::SimCard() {
    if (BandejasSimCard() < 2)
        return 1;
    return valor(QStringLiteral("AT+SIMSEL?"), QStringLiteral("+SIMSEL:")).toInt();
}

void TRUVeSMS::TrocarBandeja(int bandeja) {
    if (BandejasSimCard() < 2)
        throw ERUVeDeviceError(QStringLiteral("Este modelo possui somente uma bandeja de SimCard."));
    if (bandeja != 1 && bandeja != 2)
        throw ERUVeDeviceError(QStringLiteral("Bandeja de SimCard inválida: %1.").arg(bandeja));
    Comando(QStringLiteral("AT+SIMSEL=%1").arg(bandeja));
}

QString TRUVeSMS::EnviarSMS(const QString& telefone, const QString& mensagem) {
    // Numbers are digits with an optional leading "+": nothing else reaches the command line.
    static const QRegularExpression numero(QStringLiteral(R"(^\+?\d{3,20}$)"));
    if (!numero.match(telefone).hasMatch())
        throw ERUVeDeviceError(QStringLiteral("Número de telefone inválido: \"%1\".").arg(telefone));
    QStringList partes;
    if (QuebrarMensagens && mensagem.size() > 160)
        for (int i = 0; i < mensagem.size(); i += 153)
            partes << mensagem.mid(i, 153);
    else
        partes << mensagem;
    QString indice = QStringLiteral("-1");
    for (int p = 0; p < partes.size(); ++p) {
        if (OnProgresso)
            OnProgresso(p + 1, int(partes.size()));
        Device.EnviaString("AT+CMGS=\"" + telefone.toLatin1() + "\"\r");
        try {
            aguardar({">"});
            Device.EnviaString(partes.at(p).toLatin1() + '\x1a');
            const QString r = aguardar({"\r\nOK\r\n"});
            static const QRegularExpression cmgs(QStringLiteral(R"(\+CMGS:\s*(\d+))"));
            const QRegularExpressionMatch m = cmgs.match(r);
            indice = m.hasMatch() ? m.captured(1) : QStringLiteral("-1");
        } catch (const ERUVeDeviceError&) {
            // A refusal of the network or the SIM: the modem said ERROR.
            if (m_ultima.contains(QStringLiteral("ERROR")))
                return QStringLiteral("-1");
            throw;
        }
        if (indice == QStringLiteral("-1"))
            return indice;
    }
    return indice;
}

QList<TRUVeSMSMensagem> TRUVeSMS::ListarMensagens(TRUVeSMSFiltro filtro) {
    const QString estado = filtro == TRUVeSMSFiltro::fltLidas      ? QStringLiteral("REC READ")
                           : filtro == TRUVeSMSFiltro::fltNaoLidas ? QStringLiteral("REC UNREAD")
                                                                   : QStringLiteral("ALL");
    const QString r = Comando(QStringLiteral("AT+CMGL=\"%1\"").arg(estado));
    m_mensagens.clear();
    static const QRegularExpression cabeca(
        QStringLiteral(R"re(^\+CMGL:\s*(\d+),"[^"]*","([^"]*)",[^,]*,"([^"]*)"$)re"));
    const QStringList linhas = r.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QRegularExpressionMatch m = cabeca.match(linhas.at(i).trimmed());
        if (!m.hasMatch())
            continue;
        TRUVeSMSMensagem msg;
        msg.Codigo = m.captured(1);
        msg.Telefone = m.captured(2);
        msg.DataHora = DataHoraModem(m.captured(3));
        QStringList texto;
        while (i + 1 < linhas.size() && !linhas.at(i + 1).trimmed().startsWith(QStringLiteral("+CMGL:")) &&
               linhas.at(i + 1).trimmed() != QStringLiteral("OK"))
            texto << linhas.at(++i).trimmed();
        msg.Mensagem = texto.join(QLatin1Char('\n')).trimmed();
        m_mensagens.append(msg);
    }
    return m_mensagens;
}

bool TRUVeSMS::EmLinha() {
    try {
        Comando(QStringLiteral("AT"));
        return true;
    } catch (const ERUVeDeviceError&) {
        return false;
    }
}

TRUVeSMSSincronismo TRUVeSMS::EstadoSincronismo() {
    const QStringList p = valor(QStringLiteral("AT+CREG?"), QStringLiteral("+CREG:")).split(QLatin1Char(','));
    const int estado = p.size() > 1 ? p.at(1).trimmed().toInt() : -1;
    switch (estado) {
    case 1:
    case 5:
        return TRUVeSMSSincronismo::sinSincronizado;
    case 2:
        return TRUVeSMSSincronismo::sinBuscandoRede;
    case 0:
    case 3:
        return TRUVeSMSSincronismo::sinNaoSincronizado;
    default:
        return TRUVeSMSSincronismo::sinErro;
    }
}

QString TRUVeSMS::IMEI() {
    return valor(QStringLiteral("AT+CGSN"), QString());
}
QString TRUVeSMS::IMSI() {
    return valor(QStringLiteral("AT+CIMI"), QString());
}
QString TRUVeSMS::Operadora() {
    const QString v = valor(QStringLiteral("AT+COPS?"), QStringLiteral("+COPS:"));
    const int a = int(v.indexOf(QLatin1Char('"')));
    return a < 0 ? v : v.mid(a + 1, v.indexOf(QLatin1Char('"'), a + 1) - a - 1);
}
int TRUVeSMS::NivelSinal() {
    return valor(QStringLiteral("AT+CSQ"), QStringLiteral("+CSQ:")).section(QLatin1Char(','), 0, 0).toInt();
}
QString TRUVeSMS::Fabricante() {
    return valor(QStringLiteral("AT+CGMI"), QString());
}
QString TRUVeSMS::ModeloModem() {
    return valor(QStringLiteral("AT+CGMM"), QString());
}
QString TRUVeSMS::Firmware() {
    return valor(QStringLiteral("AT+CGMR"), QString());
}

QDateTime DataHoraModem(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{2}),(\d{2}):(\d{2}):(\d{2})([+-])(\d{1,2})$)"));
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return {};
    const int quartos = m.captured(8).toInt() * (m.captured(7) == QStringLiteral("-") ? -1 : 1);
    return QDateTime(d, t, QTimeZone(quartos * 15 * 60));
}
