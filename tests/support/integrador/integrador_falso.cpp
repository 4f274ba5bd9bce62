/*
 * Plays the integrator's side of a file exchange in lockstep with a simulated clock. When the
 * client waits, RelogioSimulado moves its time and calls aoEsperar, which wakes the fake's thread
 * and blocks until one passo() has ended; the client therefore never runs while the folders are
 * being worked on in that step. passo() completes overdue answers, reads each command with ler(),
 * picks a script and writes the text from respostaXml(). One mutex guards the scripts, the
 * received commands and the recorded faults.
 */
#include "integrador_falso.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <sys/stat.h>

namespace talvex::test {

qint64 RelogioSimulado::monotonicoMs() {
    return FMs;
}

void RelogioSimulado::esperar(int ms) {
    // Time moves first, then the fake acts, then the probe, so a probe sees the folders as the
    // fake left them at the new time.
    FMs += ms;
    if (aoEsperar)
        aoEsperar(FMs);
    if (sonda)
        sonda(FMs);
}

QDateTime RelogioSimulado::agora() {
    // With 1500 ms waited and a jump of 3600 s, the start 14:05:07 becomes 15:05:08.5;
    // monotonicoMs() still gives 1500.
    return FParede.addMSecs(FMs + FSalto * 1000);
}

void RelogioSimulado::mudarHoraDoComputador(qint64 segundos) {
    FSalto += segundos;
}

// ---------------------------------------------------------------------------------------------------------------

QString IntegradorFalso::Comando::parametro(const QString& nome) const {
    for (const auto& [n, v] : parametros)
        if (n == nome)
            return v;
    // A missing name gives a null string, and of duplicates the first wins. The constructor's
    // parameters are not searched.
    return QString();
}

QStringList IntegradorFalso::Comando::nomes() const {
    QStringList r;
    for (const auto& p : parametros)
        r << p.first;
    return r;
}

IntegradorFalso::IntegradorFalso(const QString& pastaInput, const QString& pastaOutput,
                                 RelogioSimulado& relogio)
    : FIn(QDir(pastaInput).absolutePath() + QLatin1Char('/')),
      FOut(QDir(pastaOutput).absolutePath() + QLatin1Char('/')), FRelogio(relogio) {
    FThread = std::thread([this] { laco(); });
    // Each wait of the client hands the folders to the fake's thread and waits for its step to end.
    FRelogio.aoEsperar = [this](qint64 agora) {
        std::unique_lock l(FMutex);
        // The thread works with this copy of the time and does not read the clock object itself.
        FAgora = agora;
        FPedido = true;
        FFeito = false;
        FCond.notify_all();
        // Waiting releases the mutex, which is what lets laco() take it and run the step.
        FCond.wait(l, [this] { return FFeito; });
    };
}

IntegradorFalso::~IntegradorFalso() {
    // The clock is only referenced and may outlive this object, so the callback holding "this" is
    // taken off before anything is torn down.
    FRelogio.aoEsperar = nullptr;
    {
        std::lock_guard l(FMutex);
        FParar = true;
        FCond.notify_all();
    }
    FThread.join();
}

// The mutex is held through passo() and released only in the wait. A script function runs inside
// that step and so must not call roteiro(), recebidos() or errosDeEstrutura(), which would lock it
// again.
void IntegradorFalso::laco() {
    std::unique_lock l(FMutex);
    for (;;) {
        // The flags are tested before sleeping, so a request made before the thread first gets
        // here is not lost.
        FCond.wait(l, [this] { return FPedido || FParar; });
        if (FParar)
            return;
        FPedido = false;
        passo(FAgora);
        FFeito = true;
        FCond.notify_all();
    }
}

void IntegradorFalso::roteiro(const RoteiroIntegrador& r) {
    std::lock_guard l(FMutex);
    FPadrao = r;
    // Default and function replace each other, the last one set staying in force; scripts set for
    // single sessions are kept.
    FFuncao = nullptr;
}

void IntegradorFalso::roteiro(int sessao, const RoteiroIntegrador& r) {
    std::lock_guard l(FMutex);
    FPorSessao[sessao] = r;
}

void IntegradorFalso::roteiro(std::function<RoteiroIntegrador(const Comando&)> f) {
    std::lock_guard l(FMutex);
    FFuncao = std::move(f);
    FPadrao.reset();
}

QList<IntegradorFalso::Comando> IntegradorFalso::recebidos() const {
    std::lock_guard l(FMutex);
    return FRecebidos;
}

QStringList IntegradorFalso::errosDeEstrutura() const {
    std::lock_guard l(FMutex);
    return FErros;
}

void IntegradorFalso::deixarResposta(int sessao, const QString& carga) {
    RoteiroIntegrador r;
    r.carga = carga;
    deixarArquivo(QStringLiteral("outro-programa-%1.xml").arg(sessao), respostaXml(sessao, r).toUtf8());
}

// Takes no lock, since passo() calls it with the mutex already held. An existing file of that name
// is overwritten.
void IntegradorFalso::deixarArquivo(const QString& nome, const QByteArray& bytes) {
    QFile f(FOut + nome);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString IntegradorFalso::respostaXml(int sessao, const RoteiroIntegrador& r) {
    using F = RoteiroIntegrador::Forma;
    // Escaped, an XML payload travels as the element's text and not as child elements. Bruta and
    // Texto use the payload as it is.
    const QString carga = r.carga.toHtmlEscaped();
    const QString id = QStringLiteral("<Identificador><Valor>%1</Valor></Identificador>").arg(sessao);
    switch (r.forma) {
    case F::Retorno:
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Integrador>") + id +
               QStringLiteral("<IntegradorResposta><Codigo>AP</Codigo><Valor>Arquivo processado</Valor>"
                              "</IntegradorResposta><Resposta><retorno>") +
               carga + QStringLiteral("</retorno></Resposta></Integrador>");
    case F::Resposta:
        return QStringLiteral("<Integrador>") + id +
               QStringLiteral("<IntegradorResposta><Codigo>AP</Codigo><Valor>Arquivo processado</Valor>"
                              "</IntegradorResposta><Resposta>") +
               carga + QStringLiteral("</Resposta></Integrador>");
    case F::EE:
        return QStringLiteral("<Integrador>") + id +
               QStringLiteral("<IntegradorResposta><Codigo>EE</Codigo><Valor>") + carga +
               QStringLiteral("</Valor></IntegradorResposta></Integrador>");
    case F::Erro:
        return QStringLiteral("<Integrador>") + id +
               QStringLiteral("<IntegradorResposta><Codigo>AP</Codigo><Valor>Arquivo processado</Valor>"
                              "</IntegradorResposta><Erro>") +
               carga + QStringLiteral("</Erro></Integrador>");
    case F::SemCarga:
        return QStringLiteral("<Integrador>") + id +
               QStringLiteral("<IntegradorResposta><Codigo>AP</Codigo><Valor>") + carga +
               QStringLiteral("</Valor></IntegradorResposta></Integrador>");
    case F::Bruta:
        return r.carga.arg(sessao);
    case F::Texto:
        return r.carga;
    }
    return QString();
}

// Gives nothing only when the XML is not well formed. Other faults are added to erros and the
// command is still returned, so the client gets its answer and the test sees the fault afterwards.
std::optional<IntegradorFalso::Comando> IntegradorFalso::ler(const QString& nome, const QByteArray& bytes,
                                                             QStringList& erros) const {
    Comando c;
    c.arquivo = nome;
    c.bytes = bytes;
    auto erro = [&](const QString& e) { erros << nome + QStringLiteral(": ") + e; };
    if (bytes.startsWith("<?xml"))
        erro(QStringLiteral("declaração XML"));
    if (bytes.contains('\n') || bytes.contains('\r'))
        erro(QStringLiteral("quebra de linha"));
    QXmlStreamReader x(bytes);
    // The open elements from the root down; the last is the parent of whatever is read next.
    QStringList caminho;
    QString nomeParam, valorParam;
    bool noConstrutor = false, temIdentificador = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QString n = x.name().toString();
            const QString pai = caminho.isEmpty() ? QString() : caminho.last();
            // Names absent from this table are not checked for their parent: Valor, for one,
            // belongs under both Identificador and Parametro.
            static const QMap<QString, QString> paiEsperado = {
                {QStringLiteral("Identificador"), QStringLiteral("Integrador")},
                {QStringLiteral("Componente"), QStringLiteral("Integrador")},
                {QStringLiteral("Metodo"), QStringLiteral("Componente")},
                {QStringLiteral("Construtor"), QStringLiteral("Metodo")},
                {QStringLiteral("Parametro"), QStringLiteral("Parametros")},
                {QStringLiteral("Nome"), QStringLiteral("Parametro")},
            };
            if (caminho.isEmpty() && n != QLatin1String("Integrador"))
                erro(QStringLiteral("raiz ") + n);
            if (paiEsperado.contains(n) && paiEsperado[n] != pai)
                erro(n + QStringLiteral(" fora de ") + paiEsperado[n]);
            if (n == QLatin1String("Componente"))
                c.componente = x.attributes().value(QStringLiteral("Nome")).toString();
            if (n == QLatin1String("Metodo"))
                c.metodo = x.attributes().value(QStringLiteral("Nome")).toString();
            if (n == QLatin1String("Construtor"))
                noConstrutor = true;
            if (n == QLatin1String("Parametro"))
                nomeParam = valorParam = QString();
            caminho << n;
        } else if (t == QXmlStreamReader::Characters) {
            // value() gives an empty string for an index out of range, so text directly under the
            // root, where the second index is -1, matches no branch.
            const QString pai = caminho.value(caminho.size() - 1), avo = caminho.value(caminho.size() - 2);
            if (pai == QLatin1String("Valor") && avo == QLatin1String("Identificador")) {
                bool ok = false;
                c.sessao = x.text().toInt(&ok);
                temIdentificador = ok;
            } else if (pai == QLatin1String("Nome") && avo == QLatin1String("Parametro")) {
                // Appended, because the reader may hand over one element's text in several pieces,
                // as when CDATA and plain text are mixed.
                nomeParam += x.text();
            } else if (pai == QLatin1String("Valor") && avo == QLatin1String("Parametro")) {
                // A CDATA section's text comes as it stood, an escaped text unescaped.
                valorParam += x.isCDATA()
                                  ? QStringLiteral("<![CDATA[") + x.text().toString() + QStringLiteral("]]>")
                                  : x.text().toString();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const QString n = caminho.takeLast();
            // Parameters closed while Construtor is open go to the constructor's list, the others
            // to the method's.
            if (n == QLatin1String("Parametro"))
                (noConstrutor ? c.construtor : c.parametros).append({nomeParam, valorParam});
            if (n == QLatin1String("Construtor"))
                noConstrutor = false;
        }
    }
    if (x.hasError()) {
        erro(QStringLiteral("XML inválido: ") + x.errorString());
        return std::nullopt;
    }
    if (!temIdentificador)
        erro(QStringLiteral("sem Identificador/Valor"));
    if (c.componente.isEmpty() || c.metodo.isEmpty())
        erro(QStringLiteral("sem Componente ou Metodo"));
    // The session closes the name ("-<sessao>.xml"), or precedes the resend's time ("-<sessao>-hhmmss.xml").
    static const QRegularExpression final(
        QStringLiteral("^[a-z0-9]+(?:-\\d{14})?-(\\d+)(?:-\\d{6})?\\.xml$"));
    // For example "abc-20260309140507-12-140530.xml" captures 12: the 14 digits before it and the
    // 6 after it are optional groups.
    const auto m = final.match(nome);
    if (!m.hasMatch() || m.captured(1).toInt() != c.sessao)
        erro(QStringLiteral("nome sem a sessão %1").arg(c.sessao));
    if (nome != nome.toLower())
        erro(QStringLiteral("nome com maiúsculas"));
    return c;
}

void IntegradorFalso::passo(qint64 agora) {
    // Answers left half written are completed when their time comes.
    for (int i = 0; i < FPendentes.size();) {
        // An entry not yet due is stepped over; after a removal the index stays, as the next entry
        // has moved into its place.
        if (agora < FPendentes[i].em) {
            ++i;
            continue;
        }
        deixarArquivo(FPendentes[i].arquivo, FPendentes[i].bytes);
        FPendentes.removeAt(i);
    }
    // Sorted by name, so several commands found in one step are answered in a repeatable order.
    const QStringList nomes = QDir(FIn).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString& nome : nomes) {
        QFile f(FIn + nome);
        struct stat st {};
        // lstat() does not follow links, so a symbolic link is skipped like anything else that is
        // not a regular file.
        if (::lstat(QFile::encodeName(FIn + nome).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            !f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        f.close();
        // A command left in the folder is read again at each step, and its faults are recorded
        // again each time.
        std::optional<Comando> c = ler(nome, bytes, FErros);
        if (!c)
            continue;
        // The delay runs from here: first seen at 1000 with a delay of 6000, a command is answered
        // at the first step at 7000 or later. A resend of the same session keeps the first time.
        if (!FVistaEm.contains(c->sessao))
            FVistaEm[c->sessao] = agora;
        // A session's own script comes before the function, and that before the default. With none
        // set, these initial values answer at once with an empty payload.
        RoteiroIntegrador r;
        if (FPorSessao.contains(c->sessao))
            r = FPorSessao[c->sessao];
        else if (FFuncao)
            r = FFuncao(*c);
        else if (FPadrao)
            r = *FPadrao;
        if (r.quando == RoteiroIntegrador::Quando::Nunca ||
            (r.quando == RoteiroIntegrador::Quando::Atrasado && agora - FVistaEm[c->sessao] < r.atrasoMs))
            continue;
        // The command is gone before its answer appears; its bytes were read above.
        QFile::remove(FIn + nome);
        c->emMs = agora;
        c->modo = int(st.st_mode & 07777);
        FRecebidos << *c;
        const QString texto = respostaXml(c->sessao, r);
        const QByteArray resposta = r.latin1 ? texto.toLatin1() : texto.toUtf8();
        if (r.ilegivelPorMs > 0) {
            // Of 200 bytes the first 100 are written now; the first step at or after the due time
            // writes the file whole.
            deixarArquivo(nome, resposta.left(resposta.size() / 2));
            FPendentes << Pendente{nome, resposta, agora + r.ilegivelPorMs};
        } else {
            deixarArquivo(nome, resposta);
        }
    }
}

} // namespace talvex::test
