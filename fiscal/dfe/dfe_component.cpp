/*
 * Base component of the fiscal document families: it holds the configuration and the transport
 * object, writes documents to disk, sends them by e-mail and works out which address, version and
 * schema file a service uses. Service lookups go from a section of the parameter table, through
 * redirects to other sections, to the schema folder, and versions travel as in/out doubles that
 * come back lowered to what was found. Settings reach the transport through a replaceable mirror.
 * Configuration is created on first use, and the parameter table and schema list are kept between
 * calls. Errors in saving and mailing pass through the log handler, which can mark them as
 * handled; lookup errors are thrown directly.
 */
#include "fiscal/dfe/dfe_component.h"

#include "components/ruve_mail.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/xmlsign.h"
#include "platform/base/ini_file.h"
#include "platform/base/private_file.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Accepts a comma or a point as decimal mark, so "3,10" and "3.10" both give 3.1. Text that is no
// number gives 0, which the version lookups treat as no version.
double lerNumero(const QString& s) {
    bool ok = false;
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// The two decimals are part of the keys and file names built from it: 4 must become "4.00", as "4"
// would not match a key ending in "_4.00".
QString versaoTexto(double v) {
    return QString::number(v, 'f', 2);
}

QString aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Looks only at the first 50 bytes, enough for the usual 38-byte declaration, so the word
// "encoding" deeper in the document does not count. "utf-8" has to come after "encoding"; letter
// case is ignored.
bool declaraUtf8(const QByteArray& xml) {
    const QByteArray head = xml.left(50).toLower();
    const qsizetype e = head.indexOf("encoding");
    return e >= 0 && head.indexOf("utf-8", e) > e;
}

// The file part of a name: no folder, no way out of the folder, no control characters.
QString nomeSeguro(const QString& nome) {
    // Backslashes become slashes first so that both kinds of folder are cut: "C:\notas\x.xml"
    // gives "x.xml". A name ending in a slash gives an empty result, which Gravar refuses.
    QString base = nome;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    base.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    // Tested after the control characters are gone, because removing one from between two points
    // would otherwise leave ".." as the result.
    if (base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    return base;
}

// Passes every setting on to the component's own transport object.
class TDFeSSLMirror : public DFeSSLMirror {
public:
    // Keeps a plain reference and owns nothing, so the transport object has to outlive the mirror.
    explicit TDFeSSLMirror(TDFeSSL& ssl) : s(ssl) {}
    void SetSSLCryptLib(TSSLCryptLib v) override { s.SetSSLCryptLib(v); }
    void SetSSLHttpLib(TSSLHttpLib v) override { s.SetSSLHttpLib(v); }
    void SetSSLXmlSignLib(TSSLXmlSignLib v) override { s.SetSSLXmlSignLib(v); }
    void SetURLPFX(const QString& v) override { s.SetURLPFX(v); }
    void SetArquivoPFX(const QString& v) override { s.SetArquivoPFX(v); }
    void SetDadosPFX(const QByteArray& v) override { s.SetDadosPFX(v); }
    void SetNumeroSerie(const QString& v) override { s.SetNumeroSerie(v); }
    void SetSenha(const QByteArray& v) override { s.SetSenha(v); }
    void SetProxyHost(const QString& v) override { s.ProxyHost = v; }
    void SetProxyPort(const QString& v) override { s.ProxyPort = v; }
    void SetProxyUser(const QString& v) override { s.ProxyUser = v; }
    void SetProxyPass(const QString& v) override { s.ProxyPass = v; }
    void SetTimeOut(int v) override { s.TimeOut = v; }
    void SetTimeOutPorThread(bool v) override { s.TimeOutPorThread = v; }
    void SetSSLType(TSSLType v) override { s.SSLType = v; }
    void SetNameSpaceURI(const QString& v) override { s.NameSpaceURI = v; }
    QString CertCNPJ() override { return s.CertCNPJ(); }

private:
    TDFeSSL& s;
};

} // namespace

TRUVeDFe::TRUVeDFe() : FSSL(std::make_unique<TDFeSSL>()), FIniParams(std::make_unique<TMemIniFile>()) {
    RegistrarXmlSignLibXml2();
    FSSLMirror = std::make_unique<TDFeSSLMirror>(*FSSL);
}

// Hands out the transport's own handler by reference: assigning to the result installs it there
// directly, without passing through the mirror, and a later SetSSLMirror leaves it in place.
std::function<void(QString&, const QString&, const QString&, const QString&, const QString&, const QString&)>&
TRUVeDFe::OnAntesDeAssinar() {
    return FSSL->AntesDeAssinar;
}

TRUVeDFe::~TRUVeDFe() = default;

std::unique_ptr<TConfiguracoes> TRUVeDFe::CriarConfiguracoes() {
    return std::make_unique<TConfiguracoes>(this);
}

// Built on the first call rather than in the constructor. The object is stored before its groups
// are created, so a call back into this method during that step finds it instead of building a
// second one. The mirror is set first too, so it is already there when the groups are made.
TConfiguracoes& TRUVeDFe::Configuracoes() {
    if (!FConfiguracoes) {
        FConfiguracoes = CriarConfiguracoes();
        FConfiguracoes->SetSSLMirror(FSSLMirror.get());
        // Asks for the model name each time the configuration needs it, not once here; the
        // captured pointer ties the configuration to this component's lifetime.
        FConfiguracoes->NomeModeloDFe = [this] { return GetNomeModeloDFe(); };
        if (!FConfiguracoes->Geral)
            FConfiguracoes->CriarGrupos();
    }
    return *FConfiguracoes;
}

// Takes ownership of the mirror; null brings back the one that writes to the component's own
// transport. A new mirror has seen none of the earlier settings, so the present values are all
// replayed into it below.
void TRUVeDFe::SetSSLMirror(std::unique_ptr<DFeSSLMirror> AMirror) {
    FSSLMirror = AMirror ? std::move(AMirror) : std::make_unique<TDFeSSLMirror>(*FSSL);
    DFeSSLMirror* m = FSSLMirror.get();
    TConfiguracoes& c = Configuracoes();
    // The configuration holds a raw pointer, and the previous mirror was already destroyed by the
    // assignment above, so this has to come before anything that may set a value through the
    // configuration.
    c.SetSSLMirror(m);
    m->SetURLPFX(c.Certificados->URLPFX());
    m->SetArquivoPFX(c.Certificados->ArquivoPFX());
    m->SetDadosPFX(c.Certificados->DadosPFX());
    m->SetNameSpaceURI(GetNameSpaceURI());
    m->SetNumeroSerie(c.Certificados->NumeroSerie());
    m->SetSenha(c.Certificados->Senha());
    m->SetProxyHost(c.WebServices->ProxyHost());
    m->SetProxyPass(c.WebServices->ProxyPass());
    m->SetProxyPort(c.WebServices->ProxyPort());
    m->SetProxyUser(c.WebServices->ProxyUser());
    m->SetTimeOut(c.WebServices->TimeOut());
    m->SetTimeOutPorThread(c.WebServices->TimeOutPorThread());
    m->SetSSLType(c.WebServices->SSLType());
    m->SetSSLCryptLib(c.Geral->SSLCryptLib());
    m->SetSSLHttpLib(c.Geral->SSLHttpLib());
    m->SetSSLXmlSignLib(c.Geral->SSLXmlSignLib());
}

void TRUVeDFe::FazerLog(const QString& Msg, bool& Tratado) {
    // Reset first, so that with an empty message or no handler the caller sees the error as not
    // handled.
    Tratado = false;
    if (!Msg.isEmpty() && OnGerarLog)
        OnGerarLog(Msg, Tratado);
}

// Returns false only when the log handler marked the error as handled; otherwise it throws, so
// callers can write "return GerarException(...)". Msg "Erro ao salvar." with a cause "disco cheio"
// gives both texts, separated by a line break.
bool TRUVeDFe::GerarException(const QString& Msg, const std::exception* E) {
    QString texto = Msg;
    if (E) {
        // The library's own exceptions carry a QString message; for others what() is read as
        // UTF-8, which matches the toStdString() used in Gravar.
        const auto* r = dynamic_cast<const ERUVeException*>(E);
        const QString em = r ? r->Message() : QString::fromUtf8(E->what());
        texto = Msg.isEmpty() ? em : Msg + QStringLiteral("\r\n") + em;
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw ERUVeDFeException(texto, 0);
    return false;
}

// Saves under the file part of NomeArquivo. The folder comes from the name if acceptable, then
// from aPath, then from PathSalvar. Returns true once written; a failure throws, or gives false if
// the log handler took it.
bool TRUVeDFe::Gravar(const QString& NomeArquivo, const QByteArray& ConteudoXML, const QString& aPath,
                      bool ConteudoEhUTF8) {
    try {
        const QString nome = nomeSeguro(NomeArquivo);
        if (nome.isEmpty())
            throw ERUVeDFeException(QStringLiteral("Nome de arquivo não informado"));

        // A folder in the name counts only when it is absolute and does not climb; anything else coming
        // from document data stays inside the configured folder.
        QString dir;
        QString comBarras = NomeArquivo;
        comBarras.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The folder without its last slash. "/notas/../x.xml" gives "/notas/..", which is refused
        // for its "..", and the file goes to aPath or PathSalvar as "x.xml". For "/x.xml" this
        // part is empty, so the name counts as having no folder.
        const QString pastaNome =
            comBarras.contains(QLatin1Char('/')) ? comBarras.section(QLatin1Char('/'), 0, -2) : QString();
        if (!pastaNome.isEmpty() && QDir::isAbsolutePath(pastaNome) &&
            !pastaNome.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            dir = pastaNome;
        else if (!aPath.isEmpty())
            dir = aPath;
        else
            dir = Configuracoes().Arquivos->PathSalvar();
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');

        QByteArray conteudo = ConteudoXML;
        conteudo.replace("<-><->", "");
        // A UTF-8 declaration in the content outweighs ConteudoEhUTF8: such bytes are written as
        // they are even when the flag is false, since decoding them from the code page would
        // garble accented letters.
        if (!ConteudoEhUTF8 || declaraUtf8(conteudo)) {
            if (!declaraUtf8(conteudo)) {
                // Text in the code page: drop its declaration, encode in UTF-8 and declare it.
                QString texto = dfe_util::decodeAnsi(conteudo);
                const qsizetype d1 = texto.indexOf(QLatin1String("<?"));
                if (d1 >= 0) {
                    const qsizetype d2 = texto.indexOf(QLatin1String("?>"), d1);
                    if (d2 >= 0)
                        texto.remove(d1, d2 + 2 - d1);
                }
                conteudo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto.toUtf8();
            }
        } else {
            conteudo.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        }

        if (!QDir().mkpath(dir))
            throw ERUVeDFeException(QStringLiteral("Erro ao criar a pasta: ") + dir);
        // Documents carry the customer's data: for the owner only, from the start.
        QString erro;
        // This failure is a plain runtime_error on purpose of the handlers below: it reaches the
        // second one and gets "Erro ao salvar." in front.
        if (!WritePrivateFile(dir + nome, conteudo, &erro))
            throw std::runtime_error(erro.toStdString());
        return true;
    } catch (const ERUVeDFeException& e) {
        // Errors raised with a complete message of their own are logged and rethrown unchanged,
        // without the general prefix that GerarException would add in the next handler.
        bool tratado = false;
        FazerLog(QStringLiteral("ERRO: ") + e.Message(), tratado);
        if (!tratado)
            throw;
        return false;
    } catch (const std::exception& e) {
        return GerarException(QStringLiteral("Erro ao salvar."), &e);
    }
}

bool TRUVeDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    // Without a mail component the call throws, or returns false if the log handler took the
    // error.
    if (!FMAIL)
        return GerarException(QStringLiteral("Componente RUVeMail não associado"));
    TRUVeMail& m = *FMAIL;
    IniciarMensagem(m, sPara, sAssunto, sMensagem);
    m.ClearAttachments();
    if (StreamNFe) {
        // Rewound so the whole document is attached wherever the caller left the position. The
        // stream is neither closed nor deleted here, and its position ends at the end.
        StreamNFe->seek(0);
        m.AddAttachment(StreamNFe->readAll(), NomeArq);
    }
    for (const QString& a : Anexos)
        if (!a.trimmed().isEmpty())
            m.AddAttachment(a.trimmed());
    for (const QString& c : sCC)
        if (!c.trimmed().isEmpty())
            m.AddCC(c.trimmed());
    for (const QString& c : sBCC)
        if (!c.trimmed().isEmpty())
            m.AddBCC(c.trimmed());
    for (const QString& c : sReplyTo)
        if (!c.trimmed().isEmpty())
            m.AddReplyTo(c.trimmed());
    m.Send();
    return true;
}

// True means load only if not yet loaded; false copies WebServices->Params into the table again.
// Params itself is read through LerParams only while empty, so text already placed there is used
// as it stands.
void TRUVeDFe::CarregarIniParams(bool AForcarCarga) {
    if (AForcarCarga && FIniParamsCarregado)
        return;
    TWebServicesConf& ws = *Configuracoes().WebServices;
    if (ws.Params.isEmpty())
        ws.LerParams();
    FIniParams->SetStrings(ws.Params);
    FIniParamsCarregado = true;
}

TMemIniFile& TRUVeDFe::IniParams() {
    CarregarIniParams(true);
    return *FIniParams;
}

// Versao goes in as the highest version wanted and comes back as the one found, or 0 when only the
// key without version could serve. If the section does not exist, URL is empty and Versao stays
// unchanged, so callers must not take the version alone as proof of a match.
void TRUVeDFe::LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                       QString& URL) {
    URL.clear();
    double versaoDesejada = Versao;
    CarregarIniParams(true);
    if (!FIniParams->SectionExists(NomeSessao))
        return;
    const QString servico = NomeServico.toUpper();
    QString chave = servico + QLatin1Char('_') + versaoTexto(versaoDesejada);
    if (FIniParams->ReadString(NomeSessao, chave, QString()).isEmpty())
        versaoDesejada = 0;
    // Takes the highest version not above the one asked: for 4.00 with keys ending in _2.00, _3.10
    // and _5.00 the result is 3.10. A longer service name sharing the prefix leaves a suffix that
    // is no number, reads as 0 and is passed over.
    if (versaoDesejada == 0) {
        chave.clear();
        const QString prefixo = servico + QLatin1Char('_');
        for (const QString& k : FIniParams->ReadSection(NomeSessao)) {
            const QString ku = k.toUpper();
            if (!ku.startsWith(prefixo))
                continue;
            const double v = lerNumero(ku.mid(prefixo.size()));
            if (v > versaoDesejada && v <= Versao) {
                versaoDesejada = v;
                // The key is kept as written in the table, because a suffix such as "_4" equals
                // 4.00 as a number but would not be found under the rebuilt name.
                chave = k;
            }
        }
    }
    Versao = versaoDesejada;
    URL = Versao > 0 ? FIniParams->ReadString(NomeSessao, chave, QString())
                     : FIniParams->ReadString(NomeSessao, NomeServico, QString());
}

// The same lookup applied to a table of service texts or SOAP actions, where the value found is
// not an address.
void TRUVeDFe::LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                           QString& Servico) {
    LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, Servico);
}

// Fills address, service text and SOAP action, following "Usar" from section to section until one
// has an address. Throws on an empty model or UF, a missing section, a section with neither
// address nor "Usar", and a circular redirect.
void TRUVeDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TRUVeTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
    if (ModeloDFe.isEmpty())
        throw ERUVeDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (UF.isEmpty())
        throw ERUVeDFeException(QStringLiteral("UF não pode ser vazia"));
    // Section names look like "NFe_SP_P"; each environment other than production uses the H
    // section.
    QString sessao = ModeloDFe + QLatin1Char('_') + UF + QLatin1Char('_') +
                     (TipoAmbiente == TRUVeTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H'));
    const QString recurso = aspas(Configuracoes().WebServices->ResourceName);
    double versaoTrabalho = Versao;
    QStringList visitadas;
    // Captures by reference, so each call reads whatever section and working version are current;
    // the loop below relies on that after changing them.
    auto lerSecao = [&]() {
        LerServicoChaveDeParams(sessao, NomeServico, versaoTrabalho, URL);
        const QString wsdl = FIniParams->ReadString(sessao, QStringLiteral("WSDL"), QString());
        const QString soap = FIniParams->ReadString(sessao, QStringLiteral("SoapAction"), QString());
        Servico.clear();
        SoapAction.clear();
        // A text or action table without the service must not turn the address's version into none.
        auto lerTabela = [&](const QString& tabela, QString& valor) {
            if (tabela.isEmpty())
                return;
            double v = versaoTrabalho;
            LerDeParams(tabela, NomeServico, v, valor);
            if (v > 0)
                versaoTrabalho = v;
        };
        // Order matters: the text table may lower the working version, and the action is then
        // looked up with the lowered one.
        lerTabela(wsdl, Servico);
        lerTabela(soap, SoapAction);
    };
    lerSecao();
    while (URL.isEmpty()) {
        // With A pointing to B and B back to A, the third pass finds A already visited and stops;
        // without the list the loop would never end.
        if (visitadas.contains(sessao))
            throw ERUVeDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão ") +
                                    aspas(sessao) + QStringLiteral(" no arquivo ") + recurso);
        visitadas << sessao;
        if (!FIniParams->SectionExists(sessao))
            throw ERUVeDFeException(QStringLiteral("Sessão ") + aspas(sessao) +
                                    QStringLiteral(", não encontrada no arquivo ") + recurso);
        const QString usar = FIniParams->ReadString(sessao, QStringLiteral("Usar"), QString());
        if (usar.isEmpty())
            throw ERUVeDFeException(QStringLiteral("URL para o serviço ") + aspas(NomeServico) +
                                    QStringLiteral(" não encontrada na sessão ") + aspas(sessao) +
                                    QStringLiteral(" no arquivo ") + recurso);
        sessao = usar;
        // The failed section may have lowered the version to 0. Each redirect starts again from
        // the version asked, or the next section would be searched only for its key without
        // version.
        versaoTrabalho = Versao;
        lerSecao();
    }
    // The schema folder has the last word on the version: asked for 4.00 with 3.10 as the newest
    // schema not above it, the caller gets 3.10, whatever version the address key had. For a
    // service with a schema name, this step also throws when the folder holds no schema files.
    const QString schema = ObterSchemaDoServico(NomeServico);
    if (!schema.isEmpty()) {
        double v = Versao;
        LocalizarArquivoSchema(schema, v);
        if (v > 0)
            versaoTrabalho = v;
    }
    // When nothing gave a version, as with an address under the plain service name, the caller
    // keeps the one it passed in.
    if (versaoTrabalho > 0)
        Versao = versaoTrabalho;
}

void TRUVeDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TRUVeTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double& Versao, QString& URL) {
    QString servico, soap;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, soap);
}

double TRUVeDFe::LerVersaoDeParams(const QString& ModeloDFe, const QString& UF,
                                   TRUVeTipoAmbiente TipoAmbiente, const QString& NomeServico,
                                   double VersaoBase) {
    QString url;
    double v = VersaoBase;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
    return v;
}

// The qualified call runs this class's lookup even if a derived class overrides LerVersaoDeParams.
double TRUVeDFe::LerVersaoDoServico(const QString& NomeServico, double VersaoBase) {
    const TWebServicesConf& w = *Configuracoes().WebServices;
    return TRUVeDFe::LerVersaoDeParams(GetNomeModeloDFe(), w.UF(), w.Ambiente, NomeServico, VersaoBase);
}

// Reduces the key to its digits, so a prefix of letters is dropped from both the address and the
// signed text.
QString TRUVeDFe::MontarURLQRCode(QString URL, const QString& ParametroChave, const QString& Chave,
                                  TRUVeTipoAmbiente TipoAmbiente, bool Assinar) {
    if (!URL.contains(QLatin1Char('?')))
        URL += QLatin1Char('?');
    const QString chave = talvex::dfe::onlyDigits(Chave);
    URL += ParametroChave + QLatin1Char('=') + chave + QStringLiteral("&tpAmb=") +
           RUVeDFeConversao::TpAmbToStr(TipoAmbiente);
    if (Assinar) {
        // Only the digits of the key are signed, not the address. An empty signature gives an
        // empty result rather than an address lacking its sign parameter.
        const QByteArray assinatura = SSL().CalcHash(talvex::dfe::encodeAnsi(chave), TSSLDgst::dgstSHA1,
                                                     TSSLHashOutput::outBase64, true);
        if (assinatura.trimmed().isEmpty())
            return QString();
        URL += QStringLiteral("&sign=") + QString::fromLatin1(assinatura).trimmed();
    }
    return URL;
}

QString TRUVeDFe::LerURLDeParams(const QString& ModeloDFe, const QString& UF, TRUVeTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double VersaoBase) {
    QString url;
    double v = VersaoBase;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
    return url;
}

// With "_v" as separator, "nfe_v4.00.xsd" gives "4.00"; a name without the separator gives an
// empty text, which ConverterVersaoSchema turns into 0.
QString TRUVeDFe::ExtrairVersaoDoNomeSchema(const QString& NomeArquivo) {
    const qsizetype p = NomeArquivo.indexOf(FSeparadorPathPadrao);
    if (p < 0)
        return QString();
    QString resto = NomeArquivo.mid(p + FSeparadorPathPadrao.size());
    const qsizetype x = resto.indexOf(QLatin1String(".xsd"));
    return x >= 0 ? resto.left(x) : resto;
}

QString TRUVeDFe::FormatarVersaoSchema(double AVersao) {
    return AVersao > 0 ? versaoTexto(AVersao) : QString();
}

double TRUVeDFe::ConverterVersaoSchema(const QString& AVersao) {
    return lerNumero(AVersao);
}

// Returns the path of the schema at Versao or, failing that, at the highest version below it, and
// sets Versao to the one found. An exact match leaves Versao as it was; no match gives an empty
// path and 0.
QString TRUVeDFe::LocalizarArquivoSchema(const QString& NomeSchema, double& Versao) {
    if (NomeSchema.isEmpty())
        return QString();
    const QString pasta = Configuracoes().Arquivos->PathSchemas();
    // The folder is listed once and the list kept until PathSchemas changes, so a file added later
    // to the same folder is not seen. An empty listing is not kept: it throws, and the next call
    // reads the folder again.
    if (pasta != FPathDosSchemas) {
        FListaDeSchemas.clear();
        FPathDosSchemas = pasta;
    }
    if (FListaDeSchemas.isEmpty()) {
        FListaDeSchemas = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
        if (FListaDeSchemas.isEmpty())
            throw ERUVeDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: ") +
                                    QStringLiteral("\r\n") + pasta);
    }
    const QString exato =
        Versao > 0 ? NomeSchema + FSeparadorPathPadrao + FormatarVersaoSchema(Versao) + QStringLiteral(".xsd")
                   : NomeSchema + QStringLiteral(".xsd");
    for (const QString& n : FListaDeSchemas)
        if (n.compare(exato, Qt::CaseInsensitive) == 0)
            return pasta + n;
    QString resposta;
    double achada = 0;
    if (Versao > 0) {
        const QString prefixo = NomeSchema + FSeparadorPathPadrao;
        for (const QString& n : FListaDeSchemas) {
            if (!n.startsWith(prefixo))
                continue;
            const double v = ConverterVersaoSchema(ExtrairVersaoDoNomeSchema(n));
            // Asked for 4.00 with files at 2.00, 3.10 and 5.00, this ends at 3.10. Names whose
            // version cannot be read give 0 and drop out.
            if (v > 0 && v <= Versao && v > achada) {
                achada = v;
                resposta = n;
            }
        }
    }
    Versao = achada;
    return resposta.isEmpty() ? QString() : pasta + resposta;
}

QString TRUVeDFe::ArquivoDeSchemaDoServico(const QString& NomeServico, double VersaoServico) {
    const QString nome = ObterSchemaDoServico(NomeServico);
    if (nome.isEmpty())
        return QString();
    // Works on a copy, so the caller is not told when the file returned belongs to a lower
    // version.
    double versao = VersaoServico;
    return LocalizarArquivoSchema(nome, versao);
}

// Never settles for an older schema: if only 3.10 exists and 4.00 is asked, the result is the path
// the 4.00 file would have, though no such file was listed. Version 0 or an empty name gives an
// empty path.
QString TRUVeDFe::ArquivoDeSchemaNaVersao(const QString& NomeSchema, double Versao) {
    if (Versao == 0 || NomeSchema.isEmpty())
        return QString();
    double v = Versao;
    const QString achado = LocalizarArquivoSchema(NomeSchema, v);
    // Comparing doubles exactly works here because an exact match leaves v untouched, while a
    // fallback replaces it with a lower version.
    if (!achado.isEmpty() && v == Versao)
        return achado;
    QString pasta = Configuracoes().Arquivos->PathSchemas();
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + NomeSchema + QStringLiteral("_v") + QString::number(Versao, 'f', 2) +
           QStringLiteral(".xsd");
}

QString TRUVeDFe::VersaoDoServicoEmTexto(const QString& NomeServico, double VersaoBase) {
    return QString::number(LerVersaoDoServico(NomeServico, VersaoBase), 'f', 2);
}

// Takes the time zone settings and the UF from the component's configuration, creating that
// configuration if this is its first use.
QDateTime RUVeDFeUtil::DataHoraAtualTimeZone(TRUVeDFe& ADFe) {
    const TWebServicesConf& ws = *ADFe.Configuracoes().WebServices;
    return DataHoraAtualTimeZone(ws.TimeZoneConf, ws.UF());
}
