/*
 * Selects a card-payment manager and asks whether it is running, by exchanging text files in a
 * request folder and an answer folder. Inicializar settles both folders and records the active
 * manager; ATV then writes a request there and polls for the matching acknowledgement, so it needs
 * a successful Inicializar first. Managers without a default folder go to the library branch,
 * which ends in an exception on every path. The folder and library settings are kept per manager,
 * while the active manager and the request counter are shared by the whole object.
 */
#include "components/ruve_tefd.h"

#include "components/components_exceptions.h"
#include "components/device_log.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QSaveFile>
#include <QThread>

namespace {

// Indexed by int(gp), so the names must keep the exact order and number of the TRUVeTEFDTipo
// enumerators.
const char* const kTefNomes[] = {"gpNenhum",     "gpTefDial",
                                 "gpTefDisc",    "gpHiperTef",
                                 "gpCliSiTef",   "gpTefGpu",
                                 "gpVeSPague",   "gpBanese",
                                 "gpTefAuttar",  "gpGoodCard",
                                 "gpFoxWin",     "gpCliDTEF",
                                 "gpPetrocard",  "gpCrediShop",
                                 "gpTicketCar",  "gpConvCard",
                                 "gpCappta",     "gpPayGo",
                                 "gpPayGoWeb",   "gpCliSiTefModular",
                                 "gpTefDirecao", "gpTefDialScopeGetcard",
                                 "gpTefElgin"};

// The folder each file-exchange manager installs; empty for the managers that work through a library.
QString tefPastaPadrao(TRUVeTEFDTipo gp) {
    switch (gp) {
    case TRUVeTEFDTipo::gpTefDial:
        return QStringLiteral("TEF_DIAL");
    case TRUVeTEFDTipo::gpTefDisc:
        return QStringLiteral("TEF_DISC");
    case TRUVeTEFDTipo::gpHiperTef:
        return QStringLiteral("HiperTEF");
    case TRUVeTEFDTipo::gpTefGpu:
        return QStringLiteral("TEF_GPU");
    case TRUVeTEFDTipo::gpBanese:
        return QStringLiteral("TEF_BANESE");
    case TRUVeTEFDTipo::gpTefAuttar:
        return QStringLiteral("TEF_AUTTAR");
    case TRUVeTEFDTipo::gpGoodCard:
        return QStringLiteral("TEF_GOODCARD");
    case TRUVeTEFDTipo::gpFoxWin:
        return QStringLiteral("TEF_FOXWIN");
    case TRUVeTEFDTipo::gpPetrocard:
        return QStringLiteral("TEF_PETROCARD");
    case TRUVeTEFDTipo::gpCrediShop:
        return QStringLiteral("TEF_CREDISHOP");
    case TRUVeTEFDTipo::gpTicketCar:
        return QStringLiteral("TEF_TICKETCAR");
    case TRUVeTEFDTipo::gpConvCard:
        return QStringLiteral("TEF_CONVCARD");
    case TRUVeTEFDTipo::gpPayGo:
        return QStringLiteral("PAYGO");
    // Same folder as gpTefDial, so with the default folders both managers use the same exchange
    // files.
    case TRUVeTEFDTipo::gpTefDialScopeGetcard:
        return QStringLiteral("TEF_DIAL");
    // TrocaArquivos reads the empty result as "not file exchange"; a new file-exchange manager
    // without a case here would be sent to the library branch.
    default:
        return {};
    }
}

QString tefCampo(const QString& id, const QString& valor) {
    return id + QStringLiteral(" = ") + valor + QStringLiteral("\r\n");
}

// "000-000 = ATV" lines into id → value.
QHash<QString, QString> tefLerCampos(const QByteArray& bytes) {
    QHash<QString, QString> out;
    // Splitting on the line feed leaves the carriage return on each line, and trimmed() takes it
    // off.
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        // The first separator splits the line, so a value may itself contain " = ". A field with
        // an empty value loses its last blank to the trimming and is skipped; of a repeated id,
        // the last value stays.
        const qsizetype eq = line.indexOf(QLatin1String(" = "));
        if (eq > 0)
            out.insert(line.left(eq).trimmed(), line.mid(eq + 3));
    }
    return out;
}

} // namespace

struct TRUVeTEFD::Impl {
    QHash<int, TRUVeTEFDPastas> pastas;
    QHash<int, QString> bibliotecas;
    std::unique_ptr<QLibrary> biblioteca;
};

TRUVeTEFD::TRUVeTEFD() : d(std::make_unique<Impl>()) {
    PastaBase = QDir::homePath();
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
TRUVeTEFD::~TRUVeTEFD() = default;

TRUVeTEFDPastas& TRUVeTEFD::Pastas(TRUVeTEFDTipo gp) {
    // The first request for a manager inserts an empty entry. That can rehash the table, so do not
    // keep a returned reference across a call for another manager.
    return d->pastas[int(gp)];
}

QString& TRUVeTEFD::ArqBiblioteca(TRUVeTEFDTipo gp) {
    return d->bibliotecas[int(gp)];
}

QString TRUVeTEFD::NomeGerenciador(TRUVeTEFDTipo gp) {
    return QString::fromLatin1(kTefNomes[int(gp)]);
}

bool TRUVeTEFD::TrocaArquivos(TRUVeTEFDTipo gp) {
    // Derived from the folder table, so the two cannot disagree; gpNenhum gives false.
    return !tefPastaPadrao(gp).isEmpty();
}

void TRUVeTEFD::Inicializar(TRUVeTEFDTipo gp) {
    if (gp == TRUVeTEFDTipo::gpNenhum) {
        if (m_atual == TRUVeTEFDTipo::gpNenhum)
            throw ERUVeDeviceConfig(
                QStringLiteral("Nenhum gerenciador TEF foi inicializado. Escolha o gerenciador."));
        gp = m_atual;
    }
    const QString nome = NomeGerenciador(gp);
    if (TrocaArquivos(gp)) {
        TRUVeTEFDPastas& p = Pastas(gp);
        const QString base = QDir(PastaBase).filePath(tefPastaPadrao(gp));
        // The defaults are written back into the entry, so changing PastaBase later does not move
        // a manager whose folders are already filled.
        if (p.ArqReq.isEmpty())
            p.ArqReq = QDir(base).filePath(QStringLiteral("REQ"));
        if (p.ArqResp.isEmpty())
            p.ArqResp = QDir(base).filePath(QStringLiteral("RESP"));
        for (const QString& dir : {p.ArqReq, p.ArqResp})
            if (!QDir(dir).exists())
                throw ERUVeDeviceError(
                    QStringLiteral("Gerenciador %1 não instalado: a pasta \"%2\" não existe. "
                                   "Instale o gerenciador ou informe suas pastas de troca.")
                        .arg(nome, dir));
        d->biblioteca.reset();
        // Reached only after both folders were found, so a failed call leaves the previous manager
        // active.
        m_atual = gp;
        return;
    }
    const QString lib = ArqBiblioteca(gp);
    if (lib.isEmpty() || !QFile::exists(lib))
        throw ERUVeDeviceError(
            QStringLiteral("Gerenciador %1 não instalado: informe o caminho da biblioteca do "
                           "cliente TEF fornecida pela adquirente%2.")
                .arg(nome, lib.isEmpty() ? QString() : QStringLiteral(" (\"%1\" não existe)").arg(lib)));
    auto l = std::make_unique<QLibrary>(lib);
    if (!l->load())
        throw ERUVeDeviceError(QStringLiteral("Não foi possível carregar a biblioteca do gerenciador %1: %2.")
                                   .arg(nome, l->errorString()));
    // The library loads, but its call protocol belongs to the acquirer and is not driven by this version.
    throw ERUVeDeviceError(
        QStringLiteral("O gerenciador %1 ainda não é suportado nesta versão. Use um gerenciador "
                       "por troca de arquivos, como gpTefDial ou gpPayGo.")
            .arg(nome));
}

// Blocks the calling thread for up to about EsperaSts milliseconds; a normal return means the
// manager answered.
void TRUVeTEFD::ATV() {
    if (m_atual == TRUVeTEFDTipo::gpNenhum)
        throw ERUVeDeviceConfig(
            QStringLiteral("Nenhum gerenciador TEF foi inicializado. Escolha o gerenciador."));
    const QString nome = NomeGerenciador(m_atual);
    const TRUVeTEFDPastas& p = Pastas(m_atual);
    const QString req = QDir(p.ArqReq).filePath(QStringLiteral("IntPos.001"));
    const QString sts = QDir(p.ArqResp).filePath(QStringLiteral("IntPos.Sts"));
    // An answer left from an earlier request must go before the new request is visible.
    QFile::remove(sts);
    // The last six digits of the millisecond clock, times ten, plus the counter's last digit:
    // clock ...123456 with counter 1 gives 1234561. Two requests in the same millisecond thus
    // still differ.
    const QString id =
        QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000 * 10 + (++m_identificacao % 10));
    const QByteArray body =
        (tefCampo(QStringLiteral("000-000"), QStringLiteral("ATV")) +
         tefCampo(QStringLiteral("001-000"), id) + tefCampo(QStringLiteral("999-999"), QStringLiteral("0")))
            .toLatin1();
    // The manager must never see half a request: written aside, then moved in place.
    QSaveFile f(req);
    // A short write counts as a failure, and without commit() the final file name is not touched.
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size() || !f.commit())
        throw ERUVeDeviceError(
            QStringLiteral("Não foi possível gravar a solicitação para o gerenciador %1 em \"%2\": %3.")
                .arg(nome, p.ArqReq, f.errorString()));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < EsperaSts) {
        QFile in(sts);
        // A file that is absent, incomplete or carries another id only leads to another try 50 ms
        // later.
        if (in.open(QIODevice::ReadOnly)) {
            const auto campos = tefLerCampos(in.readAll());
            if (campos.value(QStringLiteral("001-000")) == id &&
                campos.value(QStringLiteral("000-000")) == "ATV") {
                // Windows does not delete a file that is still open here, so it is closed first.
                in.close();
                QFile::remove(sts);
                talvex::devices::appendDeviceLog(ArqLOG, QStringLiteral("%1 ATV %2: ativo").arg(nome, id));
                return;
            }
        }
        QThread::msleep(50);
    }
    QFile::remove(req); // an unanswered request must not be taken as a new one later
    talvex::devices::appendDeviceLog(ArqLOG, QStringLiteral("%1 ATV %2: sem resposta").arg(nome, id));
    throw ERUVeDeviceError(
        QStringLiteral("Gerenciador %1 não está ativo: não respondeu em %2 segundos. Verifique se o "
                       "gerenciador está em execução.")
            .arg(nome, QString::number(EsperaSts / 1000.0, 'f', 1).replace('.', ',')));
}
