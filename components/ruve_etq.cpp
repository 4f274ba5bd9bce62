// EPL2 as its maker documents it: N clears the image buffer, D and S set darkness and speed, A prints text,
// B a barcode, P prints the label.
#include "components/ruve_etq.h"

#include "components/components_exceptions.h"

#include <QRegularExpression>

namespace {

// Data inside quotes: a line break would end the command, so it becomes a blank; quotes and backslashes are
// escaped; accents are dropped, as the printer's default page has none.
QString epl2Data(const QString& text) {
    // Compatibility decomposition splits "ã" into "a" and a combining mark, which the loop drops.
    // Characters with no ASCII form become "?", so the result is pure ASCII: São "A" becomes Sao
    // \"A\".
    const QString d = text.normalized(QString::NormalizationForm_KD);
    QString out;
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QLatin1Char('?');
    }
    return out;
}

// The enumerator's number goes into the command unchanged, so renumbering the enum would turn the
// printed labels.
int epl2Rotation(TRUVeETQOrientacao o) {
    return int(o);
}

} // namespace

// TRUVeDevice resolves LPT1 to /dev/lp0.
TRUVeETQ::TRUVeETQ() {
    Device.Porta = QStringLiteral("LPT1");
}

TRUVeETQ::~TRUVeETQ() = default;

// The language is checked before the port is opened, and m_ativo is set last, so a failure in
// either step leaves the printer inactive.
void TRUVeETQ::Ativar() {
    if (m_ativo)
        return;
    if (Modelo != TRUVeETQModelo::etqEpl2)
        throw ERUVeDeviceConfig(
            QStringLiteral("A linguagem de etiqueta escolhida não está disponível nesta versão. "
                           "Configure a impressora em EPL2."));
    Device.Ativar();
    m_ativo = true;
}

// Queued commands and an open label are kept; only the connection is closed.
void TRUVeETQ::Desativar() {
    Device.Desativar();
    m_ativo = false;
}

// Labels pile up in ListaCmd until Imprimir, so the leading empty entry is added only for the
// first. Darkness and speed are clamped, not refused: a Temperatura of 20 is sent as D15.
void TRUVeETQ::IniciarEtiqueta() {
    if (m_emEtiqueta)
        throw ERUVeDeviceError(QStringLiteral("Finalize a etiqueta atual antes de iniciar outra."));
    if (ListaCmd.isEmpty() && LimparMemoria)
        ListaCmd << QString(); // a leading line feed drops any half-received command
    ListaCmd << QStringLiteral("N") << QStringLiteral("D%1").arg(qBound(0, Temperatura, 15))
             << QStringLiteral("S%1").arg(qBound(1, Velocidade, 6));
    m_emEtiqueta = true;
}

void TRUVeETQ::requireLabel() const {
    if (!m_emEtiqueta)
        throw ERUVeDeviceError(QStringLiteral("Inicie uma etiqueta antes de imprimir nela."));
}

void TRUVeETQ::ImprimirTexto(TRUVeETQOrientacao aOrientacao, int aFonte, int aMultiplicadorH,
                             int aMultiplicadorV, int aVertical, int aHorizontal, const QString& aTexto) {
    requireLabel();
    if (aFonte < 1 || aFonte > 5)
        throw ERUVeDeviceConfig(
            QStringLiteral("Fonte %1 inválida para a etiqueta. Use de 1 a 5.").arg(aFonte));
    // The command takes the horizontal position first, the reverse of the parameter order. The
    // text is substituted last so that a "%1" inside it is printed as typed and not taken as a
    // placeholder.
    ListaCmd << QStringLiteral("A%1,%2,%3,%4,%5,%6,N,\"%7\"")
                    .arg(aHorizontal)
                    .arg(aVertical)
                    .arg(epl2Rotation(aOrientacao))
                    .arg(aFonte)
                    .arg(qBound(1, aMultiplicadorH, 6))
                    .arg(qBound(1, aMultiplicadorV, 9))
                    .arg(epl2Data(aTexto));
}

void TRUVeETQ::ImprimirBarras(TRUVeETQOrientacao aOrientacao, const QString& aTipoBarras,
                              int aLarguraBarraLarga, int aLarguraBarraFina, int aVertical, int aHorizontal,
                              const QString& aTexto, int aAlturaCodBarras,
                              TRUVeETQBarraExibeCodigo aExibeCodigo) {
    requireLabel();
    // The type goes into the command outside quotes, so the pattern must keep out commas, blanks
    // and line breaks that would shift or end the fields.
    static const QRegularExpression tipo(QStringLiteral("^[0-9A-Z]{1,4}$"));
    if (!tipo.match(aTipoBarras).hasMatch())
        throw ERUVeDeviceConfig(
            QStringLiteral("Tipo de código de barras \"%1\" inválido para a etiqueta.").arg(aTipoBarras));
    // The narrow bar width precedes the wide one, again the reverse of the parameters. Widths and
    // height are raised to at least 1.
    ListaCmd << QStringLiteral("B%1,%2,%3,%4,%5,%6,%7,%8,\"%9\"")
                    .arg(aHorizontal)
                    .arg(aVertical)
                    .arg(epl2Rotation(aOrientacao))
                    .arg(aTipoBarras)
                    .arg(qMax(1, aLarguraBarraFina))
                    .arg(qMax(1, aLarguraBarraLarga))
                    .arg(qMax(1, aAlturaCodBarras))
                    .arg(aExibeCodigo == TRUVeETQBarraExibeCodigo::becNAO ? QLatin1Char('N')
                                                                          : QLatin1Char('B'))
                    .arg(epl2Data(aTexto));
}

void TRUVeETQ::FinalizarEtiqueta(int aCopias, int) {
    requireLabel();
    ListaCmd << QStringLiteral("P%1").arg(qMax(1, aCopias));
    m_emEtiqueta = false;
}

// The queue and label state are cleared before the checks, so a refused job is discarded and must
// be built again.
void TRUVeETQ::Imprimir(int aCopias, int) {
    const QStringList cmds = ListaCmd;
    ListaCmd.clear();
    const bool unfinished = m_emEtiqueta;
    m_emEtiqueta = false;
    if (unfinished)
        throw ERUVeDeviceError(QStringLiteral("Há uma etiqueta não finalizada; nada foi impresso."));
    if (!m_ativo)
        throw ERUVeDeviceError(
            QStringLiteral("A impressora de etiquetas não está ativa. Ative-a antes de imprimir."));
    if (cmds.isEmpty())
        return;
    // Each command ends in a line feed, including the last, which the printer needs to carry it
    // out.
    const QByteArray job = (cmds.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1();
    QByteArray all;
    // Repeats the whole batch, on top of the count in each P command: a label finished with 2
    // copies and printed with 3 comes out 6 times.
    for (int i = 0; i < qMax(1, aCopias); ++i)
        all += job;
    Device.EnviaString(all);
}
