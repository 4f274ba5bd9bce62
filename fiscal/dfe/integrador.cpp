#include "fiscal/dfe/integrador.h"

#include "platform/base/private_file.h"
#include "platform/base/text_codec.h"
#include "platform/xml/xml_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <fcntl.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvex::dfe {

namespace {

class RelogioSistema : public RelogioIntegrador {
public:
    RelogioSistema() { FInicio.start(); }
    qint64 monotonicoMs() override { return FInicio.elapsed(); }
    void esperar(int ms) override {
        // A wait of many seconds must not freeze the windows: paint and timers run, input waits.
        if (QCoreApplication* app = QCoreApplication::instance();
            app && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(ulong(ms));
    }
    QDateTime agora() override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer FInicio;
};

QString textoDoValor(const QString& valor) {
    if (valor.contains(QLatin1String("<![CDATA[")))
        return valor;
    return TratarConteudoTexto(true, valor, true, false, QString()).toHtmlEscaped();
}

void escreverParametros(QString& x, const ParametrosIntegrador& ps) {
    x += QLatin1String("<Parametros>");
    for (const auto& [nome, valor] : ps) {
        x += QLatin1String("<Parametro><Nome>") + textoDoValor(nome) + QLatin1String("</Nome>");
        const QString v = textoDoValor(valor);
        x += v.isEmpty() ? QStringLiteral("<Valor/>")
                         : QLatin1String("<Valor>") + v + QLatin1String("</Valor>");
        x += QLatin1String("</Parametro>");
    }
    x += QLatin1String("</Parametros>");
}

// Element names of answers are matched without regard to case, in any namespace.
bool nomeIgual(const xmlNode* n, const char* nome) {
    return n->type == XML_ELEMENT_NODE && QString::fromUtf8(reinterpret_cast<const char*>(n->name))
                                                  .compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

const xmlNode* filhoDe(const xmlNode* n, const char* nome) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (nomeIgual(c, nome))
            return c;
    return nullptr;
}

// The first element of that name at any depth below n (n itself included).
const xmlNode* buscar(const xmlNode* n, const char* nome) {
    for (; n; n = n->next) {
        if (nomeIgual(n, nome))
            return n;
        if (const xmlNode* r = buscar(n->children, nome))
            return r;
    }
    return nullptr;
}

QString textoDoNo(const xmlNode* n) {
    return n ? conteudoDoNo(n).trimmed() : QString();
}

struct DocumentoXml {
    explicit DocumentoXml(const QString& texto) {
        // The text is already decoded: a declaration of another encoding must not decode it again.
        static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
        QString semDeclaracao = texto;
        semDeclaracao.remove(declaracao);
        QString erro;
        doc = parseXmlDocument(semDeclaracao.toUtf8(), erro);
    }
    ~DocumentoXml() {
        if (doc)
            xmlFreeDoc(doc);
    }
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;
    const xmlNode* raiz() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
    xmlDoc* doc = nullptr;
};

// Integrador/Identificador/Valor, or -1 when the text has none.
int identificadorDe(const xmlNode* raiz) {
    const xmlNode* valor = filhoDe(filhoDe(raiz, "Identificador"), "Valor");
    bool ok = false;
    const int n = textoDoNo(valor).toInt(&ok);
    return valor && ok ? n : -1;
}

// The text of an error group: its own text, or its fields' texts one after another.
QString textoDoErro(const xmlNode* erro) {
    QStringList partes;
    for (const xmlNode* c = erro->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            const QString t = textoDoNo(c);
            if (!t.isEmpty())
                partes << t;
        }
    return partes.isEmpty() ? textoDoNo(erro) : partes.join(QStringLiteral(" - "));
}

const QString kSemResposta = QStringLiteral("Sem Resposta do Integrador");

} // namespace

struct RespostaIntegradorXml::Dados {
    explicit Dados(const QString& t) : doc(t) {}
    DocumentoXml doc;
};

RespostaIntegradorXml::RespostaIntegradorXml(const QString& texto) : d(std::make_unique<Dados>(texto)) {}
RespostaIntegradorXml::~RespostaIntegradorXml() = default;

bool RespostaIntegradorXml::valida() const {
    return d->doc.raiz() != nullptr;
}

bool RespostaIntegradorXml::tem(const char* nome) const {
    return buscar(d->doc.raiz(), nome) != nullptr;
}

QString RespostaIntegradorXml::texto(const char* nome) const {
    return textoDoNo(buscar(d->doc.raiz(), nome));
}

namespace {
const xmlNode* parametroDe(const xmlNode* n, const char* nome) {
    for (; n; n = n->next) {
        if (nomeIgual(n, "Parametro") &&
            textoDoNo(filhoDe(n, "Nome")).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return n;
        if (const xmlNode* r = parametroDe(n->children, nome))
            return r;
    }
    return nullptr;
}
} // namespace

QString RespostaIntegradorXml::parametro(const char* nome) const {
    return textoDoNo(filhoDe(parametroDe(d->doc.raiz(), nome), "Valor"));
}

void gravarLog(const std::function<void(const QString&, bool&)>& handler, const QString& arquivo,
               const QDateTime& quando, const QString& linha) {
    bool tratado = false;
    if (handler)
        handler(linha, tratado);
    if (tratado || arquivo.isEmpty())
        return;
    AppendPrivateFile(arquivo, EncodeWin1252(quando.toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
                                             QStringLiteral(" - ") + linha + QStringLiteral("\r\n")));
}

QString cargaDaResposta(const QString& resposta, TIntegradorResposta& integrador, QString& erro) {
    integrador.LerResposta(resposta);
    erro.clear();
    if (integrador.Codigo == QLatin1String("EE"))
        return resposta;
    const DocumentoXml d(resposta);
    const xmlNode* raiz = d.raiz();
    if (const xmlNode* e = buscar(raiz, "Erro"))
        erro = textoDoErro(e);
    const xmlNode* carga = buscar(raiz, "retorno");
    if (!carga)
        carga = buscar(raiz, "Resposta");
    if (carga)
        return textoDoNo(carga);
    return erro.isEmpty() ? resposta : QString();
}

RelogioIntegrador& relogioDoSistema() {
    static RelogioSistema r;
    return r;
}

QString mascararIntegrador(const QString& xml) {
    static const QRegularExpression parametro(
        QStringLiteral("(<Nome>\\s*(?:codigoDeAtivacao|novoCodigo|confNovoCodigo|chaveAcessoValidador|"
                       "CodigoAutorizacao|Bin|DonoCartao|UltimosQuatroDigitos)\\s*</Nome>\\s*<Valor)"
                       "(?:/>|>[^<]*</Valor>)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cartao(
        QStringLiteral("<((?:\\w+:)?(?:CodigoAutorizacao|Bin|DonoCartao|UltimosQuatroDigitos|"
                       "chaveAcessoValidador))(\\s[^>]*)?>[^<]*</\\1>"),
        QRegularExpression::CaseInsensitiveOption);
    // The device's network settings, as the SAT component's own log hides them.
    static const QRegularExpression rede(QStringLiteral("<(codigo|senha|proxy_senha)>[^<]*</\\1>"));
    QString t = xml;
    t.replace(parametro, QStringLiteral("\\1>***</Valor>"));
    t.replace(cartao, QStringLiteral("<\\1\\2>***</\\1>"));
    t.replace(rede, QStringLiteral("<\\1>***</\\1>"));
    return t;
}

void verificarPastaIntegrador(const QString& pasta, const QString& chave) {
    if (pasta.trimmed().isEmpty())
        throw EComandoIntegradorException(
            QStringLiteral("Pasta do Integrador não informada (%1). Informe-a nas configurações do MF-e.")
                .arg(chave));
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw EComandoIntegradorException(
            QStringLiteral("Pasta do Integrador não encontrada (%1): %2. Confira as configurações do MF-e.")
                .arg(chave, pasta));
    if (st.st_mode & S_IWOTH)
        throw EComandoIntegradorException(
            QStringLiteral("Pasta do Integrador recusada (%1): %2 pode ser alterada por qualquer usuário. "
                           "Restrinja as permissões da pasta ao usuário do programa e do Integrador.")
                .arg(chave, pasta));
}

QString comandoIntegrador(int sessao, const QString& componente, const QString& metodo,
                          const ParametrosIntegrador& parametros, const ParametrosIntegrador& construtor) {
    QString x = QStringLiteral("<Integrador><Identificador><Valor>%1</Valor></Identificador>").arg(sessao);
    x += QLatin1String("<Componente Nome=\"") + textoDoValor(componente) + QLatin1String("\">");
    x += QLatin1String("<Metodo Nome=\"") + textoDoValor(metodo) + QLatin1String("\">");
    if (!construtor.isEmpty()) {
        x += QLatin1String("<Construtor>");
        escreverParametros(x, construtor);
        x += QLatin1String("</Construtor>");
    }
    escreverParametros(x, parametros);
    x += QLatin1String("</Metodo></Componente></Integrador>");
    return x;
}

} // namespace talvex::dfe

using namespace talvex::dfe;

// ---------------------------------------------------------------------------------------------------------------

void TIntegradorResposta::Clear() {
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

void TIntegradorResposta::LerResposta(const QString& AResposta) {
    Clear();
    const DocumentoXml d(AResposta);
    const xmlNode* raiz = d.raiz();
    if (!raiz)
        return;
    const xmlNode* integrador = nomeIgual(raiz, "Integrador") ? raiz : buscar(raiz, "Integrador");
    Identificador = std::max(0, identificadorDe(integrador));
    const xmlNode* r = buscar(raiz, "IntegradorResposta");
    Codigo = textoDoNo(filhoDe(r, "Codigo"));
    Valor = textoDoNo(filhoDe(r, "Valor"));
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

QString comBarra(const QString& pasta) {
    QString p = pasta.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

} // namespace

TComandoIntegrador::TComandoIntegrador(std::function<void(const QString&)> ALog)
    : FLog(std::move(ALog)), FRelogio(&relogioDoSistema()) {}

void TComandoIntegrador::SetPastaInput(const QString& AValue) {
    FPastaInput = comBarra(AValue);
}
void TComandoIntegrador::SetPastaOutput(const QString& AValue) {
    FPastaOutput = comBarra(AValue);
}
void TComandoIntegrador::SetPastaBackup(const QString& AValue) {
    FPastaBackup = comBarra(AValue);
}

void TComandoIntegrador::SetRelogio(RelogioIntegrador* ARelogio) {
    FRelogio = ARelogio ? ARelogio : &relogioDoSistema();
}

void TComandoIntegrador::Clear() {
    Erro.clear();
    Resposta.clear();
    IntegradorResposta.Clear();
    ErroTimeout = false;
}

void TComandoIntegrador::falhar(const QString& msg) {
    FLog(QStringLiteral("EComandoIntegradorException: ") + msg);
    throw EComandoIntegradorException(msg);
}

void TComandoIntegrador::GravarBackup(const QString& NomeArquivo, const QString& Conteudo) {
    if (FPastaBackup.isEmpty())
        return;
    const QString pasta =
        FPastaBackup + FRelogio->agora().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
    // Backups hold the sales and payments: the folders and files are their owner's only.
    QString parcial;
    for (const QString& parte :
         QFileInfo(pasta).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        parcial += QLatin1Char('/') + parte;
        if (!QFileInfo::exists(parcial))
            ::mkdir(QFile::encodeName(parcial).constData(), 0700);
    }
    QString erro;
    if (!WritePrivateFile(pasta + QFileInfo(NomeArquivo).fileName(), mascararIntegrador(Conteudo).toUtf8(),
                          &erro))
        FLog(QStringLiteral("Erro ao gravar o backup %1: %2").arg(NomeArquivo, erro));
}

QString TComandoIntegrador::criarArquivo(const QString& base, const QString& Comando) {
    const QString tmp = base + QStringLiteral(".tmp"), xml = base + QStringLiteral(".xml");
    FLog(QStringLiteral("Criando arquivo: ") + tmp);
    // The integrator reads the file as UTF-8: every value is plain ASCII after the text treatment, and the
    // CDATA sections (the sale) go as the UTF-8 they are. It carries the activation code: readable by the
    // owner and the folder's group (the integrator's) only, and never through a link left in its place.
    const QByteArray caminho = QFile::encodeName(tmp), bytes = Comando.toUtf8();
    ::unlink(caminho.constData());
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
    bool escrito = fd >= 0 && ::fchmod(fd, 0640) == 0 &&
                   ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    if (fd >= 0)
        escrito = ::close(fd) == 0 && escrito;
    if (!escrito || !QFile::exists(tmp)) {
        ::unlink(caminho.constData());
        falhar(QStringLiteral("Erro ao criar o arquivo: ") + tmp);
    }
    GravarBackup(QFileInfo(xml).fileName(), Comando);
    FLog(QStringLiteral("Renomeando arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
    // A rename within the folder: the integrator never sees a half-written ".xml".
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(xml).constData()) != 0) {
        QFile::remove(tmp);
        falhar(QStringLiteral("Erro ao renomear o arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
    }
    return xml;
}

bool TComandoIntegrador::lerArquivo(const QString& caminho, QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

QString TComandoIntegrador::aguardarResposta(int numeroSessao) {
    FLog(FRelogio->agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
         QStringLiteral(" - AguardaArqResposta, sessao: ") + QString::number(numeroSessao));
    const QStringList arquivos =
        QDir(FPastaOutput).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    FRelogio->esperar(50);
    for (const QString& nome : arquivos) {
        const QString caminho = FPastaOutput + nome;
        const QFileInfo info(caminho);
        const std::pair<qint64, QDateTime> marca{info.size(), info.lastModified()};
        if (FDesistidos.value(caminho) == marca)
            continue;
        // A file may still be being written: what cannot be read, or read as XML, is tried again a few times.
        QString texto;
        bool lido = false;
        for (int tentativa = 0; tentativa <= 5 && QFile::exists(caminho); ++tentativa) {
            if (tentativa > 0)
                FRelogio->esperar(500);
            QByteArray bytes;
            if (lerArquivo(caminho, bytes)) {
                texto = DecodeText(bytes).trimmed();
                const DocumentoXml d(texto);
                if (d.raiz()) {
                    lido = true;
                    if (identificadorDe(d.raiz()) != numeroSessao)
                        texto.clear();
                    break;
                }
            }
        }
        if (!lido) {
            if (QFile::exists(caminho)) {
                FLog(QStringLiteral("Arquivo ilegível ignorado: ") + caminho);
                FDesistidos.insert(caminho, marca);
            }
            continue;
        }
        if (texto.isEmpty())
            continue; // another session's answer stays for its program
        QFile::remove(caminho);
        return texto;
    }
    return QString();
}

QString TComandoIntegrador::EnviaComando(int numeroSessao, const QString& Nome, int TimeOutComando,
                                         const QString& Comando) {
    Clear();
    FDesistidos.clear();
    try {
        verificarPastaIntegrador(FPastaInput, QStringLiteral("PastaInput"));
        verificarPastaIntegrador(FPastaOutput, QStringLiteral("PastaOutput"));
    } catch (const EComandoIntegradorException& e) {
        falhar(e.Message());
    }
    // In one folder the command itself, which carries its session, would be read as its answer.
    if (QFileInfo(FPastaInput).canonicalFilePath() == QFileInfo(FPastaOutput).canonicalFilePath())
        falhar(
            QStringLiteral("As pastas de entrada e de saída do Integrador são a mesma (%1). Informe as duas "
                           "pastas que o Integrador usa.")
                .arg(FPastaInput));
    QString arquivo = criarArquivo(
        FPastaInput + Nome.toLower() + QLatin1Char('-') + QString::number(numeroSessao), Comando);

    const int segundos = std::max(25, TimeOutComando > 0 ? TimeOutComando : Timeout);
    const qint64 prazo = FRelogio->monotonicoMs() + qint64(segundos) * 1000;
    qint64 reenvio = FRelogio->monotonicoMs() + 5000;
    QString resposta = aguardarResposta(numeroSessao);
    while (resposta.isEmpty() && FRelogio->monotonicoMs() < prazo) {
        FRelogio->esperar(100);
        resposta = aguardarResposta(numeroSessao);
        if (!resposta.isEmpty() || FRelogio->monotonicoMs() < reenvio)
            continue;
        reenvio = FRelogio->monotonicoMs() + 5000;
        if (QFile::exists(arquivo)) {
            // Not taken: the integrator may have missed it; the same command goes again under a new name.
            FLog(QStringLiteral("Apagando arquivo não processado: ") + arquivo);
            QFile::remove(arquivo);
            arquivo =
                criarArquivo(FPastaInput + Nome.toLower() + QLatin1Char('-') + QString::number(numeroSessao) +
                                 QLatin1Char('-') + FRelogio->agora().toString(QStringLiteral("hhmmss")),
                             Comando);
        }
    }
    if (QFile::exists(arquivo)) {
        FLog(QStringLiteral("Apagando arquivo: ") + arquivo);
        QFile::remove(arquivo);
    }
    if (resposta.isEmpty()) {
        ErroTimeout = true;
        falhar(kSemResposta);
    }

    GravarBackup(Nome + QStringLiteral("-resposta-") + QString::number(numeroSessao) + QStringLiteral(".xml"),
                 resposta);
    FLog(QStringLiteral("RespostaIntegrador: ") + mascararIntegrador(resposta));
    Resposta = resposta;
    return cargaDaResposta(resposta, IntegradorResposta, Erro);
}

// ---------------------------------------------------------------------------------------------------------------

QString TRUVeIntegrador::TParametros::Values(const QString& Nome) const {
    const QString prefixo = Nome + QLatin1Char('=');
    for (const QString& l : FLinhas)
        if (l.startsWith(prefixo, Qt::CaseInsensitive))
            return l.mid(prefixo.size());
    return QString();
}

void TRUVeIntegrador::TParametros::SetValues(const QString& Nome, const QString& Valor) {
    const QString prefixo = Nome + QLatin1Char('=');
    for (QString& l : FLinhas)
        if (l.startsWith(prefixo, Qt::CaseInsensitive)) {
            l = prefixo + Valor;
            return;
        }
    FLinhas << prefixo + Valor;
}

void TRUVeIntegrador::TParametros::Insert(int Indice, const QString& Nome, const QString& Valor) {
    FLinhas.insert(std::clamp(Indice, 0, int(FLinhas.size())), Nome + QLatin1Char('=') + Valor);
}

TRUVeIntegrador::TRUVeIntegrador()
    : FComando(std::make_unique<TComandoIntegrador>([this](const QString& l) { DoLog(l); })) {}

TRUVeIntegrador::~TRUVeIntegrador() = default;

void TRUVeIntegrador::SetChaveValidadorTeste(const QString& AValue) {
    static const QRegularExpression guid(QStringLiteral(
        "^\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?$"));
    const QString v = AValue.trimmed();
    if (!v.isEmpty() && (v.size() != 36 || !guid.match(v).hasMatch()))
        throw EIntegradorException(
            QStringLiteral("Chave de teste do validador inválida: use 36 caracteres no formato "
                           "00000000-0000-0000-0000-000000000000."));
    FChaveValidadorTeste = v;
}

void TRUVeIntegrador::Clear() {
    FNumeroSessao = 0;
    FNomeMetodo.clear();
    NomeComponente.clear();
    Parametros.Clear();
}

void TRUVeIntegrador::SetNomeMetodo(const QString& NomeMetodo, bool Homologacao) {
    FNomeMetodo = Homologacao ? QStringLiteral("H") + NomeMetodo : NomeMetodo;
}

int TRUVeIntegrador::GerarNumeroSessao() {
    // From 1: the integrator takes no session 0.
    int n = 1 + int(QRandomGenerator::global()->bounded(999998));
    if (OnGetNumeroSessao) {
        int escolhido = n;
        OnGetNumeroSessao(escolhido);
        if (escolhido > 0)
            n = escolhido;
    }
    return n;
}

QString TRUVeIntegrador::Enviar(bool AdicionarNumeroSessao) {
    Respostas.clear();
    FComando->Clear();
    FNumeroSessao = GerarNumeroSessao();
    if (AdicionarNumeroSessao)
        Parametros.Insert(0, QStringLiteral("numeroSessao"), QString::number(FNumeroSessao));
    if (FNomeMetodo.isEmpty()) {
        DoLog(QStringLiteral("EIntegradorException: NomeMetodo não definido"));
        throw EIntegradorException(QStringLiteral("NomeMetodo não definido"));
    }
    ParametrosIntegrador ps;
    for (const QString& l : Parametros.Linhas()) {
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        ps.append({igual < 0 ? l : l.left(igual), igual < 0 ? QString() : l.mid(igual + 1)});
    }
    const QString xml = comandoIntegrador(FNumeroSessao, NomeComponente, FNomeMetodo, ps);
    const QString sessao = QString::number(FNumeroSessao);
    DoLog(QStringLiteral("Sessão: ") + sessao + QStringLiteral(", Dados: ") + mascararIntegrador(xml));
    QString r =
        FComando->EnviaComando(FNumeroSessao,
                               FNomeMetodo + QLatin1Char('-') +
                                   FComando->Relogio().agora().toString(QStringLiteral("yyyyMMddhhmmss")),
                               0, xml);
    DoLog(QStringLiteral("Sessão: ") + sessao + QStringLiteral(", Resposta: ") + mascararIntegrador(r));
    if (r.isEmpty()) {
        const QString msg =
            FComando->Erro.isEmpty() ? QStringLiteral("Sem resposta do Integrador") : FComando->Erro;
        DoLog(QStringLiteral("EIntegradorException: ") + msg);
        throw EIntegradorException(msg);
    }
    if (r.startsWith(QLatin1String("\\\"")))
        r.remove(0, 2);
    Respostas = r.split(QLatin1Char('|'));
    return r;
}

QString TRUVeIntegrador::ConsultarNumeroSessaoIntegrador(int ANumeroSessao) {
    DoLog(QStringLiteral("ConsultarNumeroSessaoIntegrador( %1 )").arg(ANumeroSessao));
    Clear();
    NomeComponente = QStringLiteral("ConsultaNumeroSessao");
    FNomeMetodo = QStringLiteral("numeroSessao");
    Parametros.SetValues(QStringLiteral("numeroSessao"), QString::number(ANumeroSessao));
    return Enviar(false);
}

void TRUVeIntegrador::DoLog(const QString& AString) {
    // The log follows the sales and payments.
    gravarLog(OnGravarLog, ArqLOG, FComando->Relogio().agora(), AString);
}
