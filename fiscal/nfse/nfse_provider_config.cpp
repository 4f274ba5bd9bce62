/*
 * Fills the provider's configuration records from the city table. Each loader reads keys of one
 * section of TabelaCidades, and the general ones also hand the "Params" text to a parser that
 * keeps it as "name=value" lines, scanned from the start on each query. One table of keys and
 * fields drives both the loading of the operation addresses and the test for having none. The
 * loaders of national services replace a single address each, while the URL loaders rewrite every
 * operation address, so for one environment the national loaders must run after the URL loader or
 * their result is lost.
 */
#include "fiscal/nfse/nfse_provider_config.h"

#include "fiscal/nfse/tabela_cidades.h"

namespace talvex::nfse {

namespace {
// The name of an entry "name=value" (an entry without "=" has none: it is never found).
bool nomeDe(const QString& linha, QString& nome) {
    // The first "=" ends the name, so "Token=a=b" is named "Token" and the rest belongs to the
    // value.
    const int i = linha.indexOf(QLatin1Char('='));
    if (i < 0)
        return false;
    nome = linha.left(i);
    return true;
}
} // namespace

void TRUVeNFSeXConfigParams::SetAsString(const QString& AValue) {
    // Entries are appended below, so setting the held text again would double them without this
    // test.
    if (AValue == FAsString)
        return;
    FAsString = AValue.trimmed();
    // Splitting an empty text gives one empty entry, which must not reach fSL.
    if (FAsString.isEmpty())
        return;
    // "name:value" or "name=value": only the first separator of an entry is one, so that a value keeps its
    // own colons (an address's "https://").
    for (QString e : FAsString.split(QLatin1Char('|'))) {
        // In "Token:a=b" dp is 5 and ig is 7, so the colon is replaced and "Token=a=b" is stored;
        // in "Token=a:b" dp is 7 and ig is 5, and the entry stays as it is.
        const qsizetype dp = e.indexOf(QLatin1Char(':'));
        const qsizetype ig = e.indexOf(QLatin1Char('='));
        if (dp >= 0 && (ig < 0 || dp < ig))
            e[dp] = QLatin1Char('=');
        fSL << e;
    }
}

// Tells an entry with an empty value, which counts as present, from a missing one; ValorParametro
// returns an empty text for both.
bool TRUVeNFSeXConfigParams::TemParametro(const QString& AParametro) const {
    const QString procurado = AParametro.trimmed();
    // nomeDe leaves this untouched when it fails; the && then skips the comparison, so a name left
    // from an earlier entry is not matched again.
    QString nome;
    for (const QString& l : fSL)
        if (nomeDe(l, nome) && nome.compare(procurado, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Skips the name and its separator: for "Token=a=b" the name has 5 characters and mid(6) gives
// "a=b". The name asked for is not trimmed here, so pass it without blanks.
QString TRUVeNFSeXConfigParams::ValorParametro(const QString& AParametro) const {
    QString nome;
    for (const QString& l : fSL)
        if (nomeDe(l, nome) && nome.compare(AParametro, Qt::CaseInsensitive) == 0)
            return l.mid(nome.size() + 1);
    return QString();
}

bool TRUVeNFSeXConfigParams::ParamTemValor(const QString& AParametro, const QString& AValor) const {
    // Every text contains the empty one, so without this test the answer would be true even for a
    // missing parameter.
    if (AValor.isEmpty())
        return false;
    // A substring match, not equality: the value "10" also has the value "1".
    return ValorParametro(AParametro).toLower().contains(AValor.toLower());
}

// Loading a second section adds its entries after those of the first, and ValorParametro then
// finds the earlier value of a repeated name.
void TConfigGeral::LoadParams(const TabelaCidades& AINI, const QString& ASection) {
    FParams.SetAsString(AINI.ReadString(ASection, QStringLiteral("Params")));
}

namespace {

// The addresses that default to "Recepcionar", in the order they are read.
struct UrlMetodo {
    // The key without its "Pro" or "Hom" prefix; with a pointer to member beside it, one row
    // serves both environments.
    const char* chave;
    QString TWebserviceInfo::*membro;
};
// Recepcionar is left out because it is the default of these rows and is read before them. A new
// operation address needs a row here, or it is neither loaded nor seen by SemEnderecos.
const UrlMetodo kUrlsMetodos[] = {
    {"ConsultarSituacao", &TWebserviceInfo::ConsultarSituacao},
    {"ConsultarLote", &TWebserviceInfo::ConsultarLote},
    {"ConsultarNFSeRps", &TWebserviceInfo::ConsultarNFSeRps},
    {"ConsultarNFSe", &TWebserviceInfo::ConsultarNFSe},
    {"ConsultarLinkNFSe", &TWebserviceInfo::ConsultarLinkNFSe},
    {"CancelarNFSe", &TWebserviceInfo::CancelarNFSe},
    {"GerarNFSe", &TWebserviceInfo::GerarNFSe},
    {"RecepcionarSincrono", &TWebserviceInfo::RecepcionarSincrono},
    {"SubstituirNFSe", &TWebserviceInfo::SubstituirNFSe},
    {"AbrirSessao", &TWebserviceInfo::AbrirSessao},
    {"FecharSessao", &TWebserviceInfo::FecharSessao},
    {"GerarToken", &TWebserviceInfo::GerarToken},
    {"EnviarEvento", &TWebserviceInfo::EnviarEvento},
    {"ConsultarEvento", &TWebserviceInfo::ConsultarEvento},
    {"ConsultarDFe", &TWebserviceInfo::ConsultarDFe},
    {"ConsultarParam", &TWebserviceInfo::ConsultarParam},
    {"ObterDANFSE", &TWebserviceInfo::ObterDANFSE},
    {"ConsultarNFSePorChave", &TWebserviceInfo::ConsultarNFSePorChave},
    {"ConsultarNFSePorFaixa", &TWebserviceInfo::ConsultarNFSePorFaixa},
    {"ConsultarNFSeServicoPrestado", &TWebserviceInfo::ConsultarNFSeServicoPrestado},
    {"ConsultarNFSeServicoTomado", &TWebserviceInfo::ConsultarNFSeServicoTomado},
    {"TesteEnvio", &TWebserviceInfo::TesteEnvio},
    {"ConsultarSeqRps", &TWebserviceInfo::ConsultarSeqRps},
};

} // namespace

// LinkURL, the namespaces and SoapAction do not count: a record holding only those still has no
// addresses.
bool TWebserviceInfo::SemEnderecos() const {
    if (!Recepcionar.isEmpty())
        return false;
    for (const UrlMetodo& m : kUrlsMetodos)
        if (!(this->*m.membro).isEmpty())
            return false;
    return true;
}

namespace {

void carregarUrls(TWebserviceInfo& w, const TabelaCidades& ini, const QString& secao, const QString& e) {
    // Must be read before the loop, which passes it as the default: with e "Pro", a missing
    // "ProGerarNFSe" takes the address of "ProRecepcionar".
    w.Recepcionar = ini.ReadString(secao, e + QStringLiteral("Recepcionar"));
    for (const UrlMetodo& m : kUrlsMetodos)
        w.*m.membro = ini.ReadString(secao, e + QLatin1String(m.chave), w.Recepcionar);
}

// The national services and the key each is read from, in the converter's order.
QString TWebserviceInfo::*membroNacional(RUVeNFSeXConversao::TServicoAPIPadraoNacional s,
                                         const char*& chave) {
    using S = RUVeNFSeXConversao::TServicoAPIPadraoNacional;
    switch (s) {
    case S::sapnConsultarNFSeRPS:
        chave = "ConsultarNFSeRps";
        return &TWebserviceInfo::ConsultarNFSeRps;
    case S::sapnConsultarNFSePorChave:
        chave = "ConsultarNFSePorChave";
        return &TWebserviceInfo::ConsultarNFSePorChave;
    case S::sapnEnviarEvento:
        chave = "EnviarEvento";
        return &TWebserviceInfo::EnviarEvento;
    case S::sapnConsultarEvento:
        chave = "ConsultarEvento";
        return &TWebserviceInfo::ConsultarEvento;
    case S::sapnConsultarDFe:
        chave = "ConsultarDFe";
        return &TWebserviceInfo::ConsultarDFe;
    case S::sapnConsultarParam:
        chave = "ConsultarParam";
        return &TWebserviceInfo::ConsultarParam;
    case S::sapnObterDANFSE:
        chave = "ObterDANFSE";
        return &TWebserviceInfo::ObterDANFSE;
    }
    // Reached by a value with no case above; the caller tests the pointer, not the key.
    chave = "";
    return nullptr;
}

void carregarNacional(TWebserviceInfo& w, const TabelaCidades& ini, const QString& servico,
                      const QString& e) {
    const char* chave = nullptr;
    QString TWebserviceInfo::*m =
        membroNacional(RUVeNFSeXConversao::StrToServicoAPIPadraoNacional(servico), chave);
    // Writing through a null member pointer is undefined, hence the test. Unlike carregarUrls, no
    // fallback to Recepcionar is passed.
    if (m)
        w.*m = ini.ReadString(QStringLiteral("PadraoNacional"), e + QLatin1String(chave));
}

// The loaders of fixed keys spell these prefixes out in their literals, so a change here must be
// made there too.
const QString kPro = QStringLiteral("Pro");
const QString kHom = QStringLiteral("Hom");

} // namespace

void TConfigWebServices::LoadUrlProducao(const TabelaCidades& AINI, const QString& ASection) {
    carregarUrls(FProducao, AINI, ASection, kPro);
}
void TConfigWebServices::LoadUrlHomologacao(const TabelaCidades& AINI, const QString& ASection) {
    carregarUrls(FHomologacao, AINI, ASection, kHom);
}
void TConfigWebServices::LoadLinkUrlProducao(const TabelaCidades& AINI, const QString& ASection) {
    FProducao.LinkURL = AINI.ReadString(ASection, QStringLiteral("ProLinkURL"));
}
void TConfigWebServices::LoadLinkUrlHomologacao(const TabelaCidades& AINI, const QString& ASection) {
    FHomologacao.LinkURL = AINI.ReadString(ASection, QStringLiteral("HomLinkURL"));
}
void TConfigWebServices::LoadNameSpaceProducao(const TabelaCidades& AINI, const QString& ASection) {
    FProducao.NameSpace = AINI.ReadString(ASection, QStringLiteral("ProNameSpace"));
}
void TConfigWebServices::LoadNameSpaceHomologacao(const TabelaCidades& AINI, const QString& ASection) {
    FHomologacao.NameSpace = AINI.ReadString(ASection, QStringLiteral("HomNameSpace"));
}
void TConfigWebServices::LoadXMLNameSpaceProducao(const TabelaCidades& AINI, const QString& ASection) {
    FProducao.XMLNameSpace = AINI.ReadString(ASection, QStringLiteral("ProXMLNameSpace"));
}
void TConfigWebServices::LoadXMLNameSpaceHomologacao(const TabelaCidades& AINI, const QString& ASection) {
    FHomologacao.XMLNameSpace = AINI.ReadString(ASection, QStringLiteral("HomXMLNameSpace"));
}
void TConfigWebServices::LoadSoapActionProducao(const TabelaCidades& AINI, const QString& ASection) {
    FProducao.SoapAction = AINI.ReadString(ASection, QStringLiteral("ProSoapAction"));
}
void TConfigWebServices::LoadSoapActionHomologacao(const TabelaCidades& AINI, const QString& ASection) {
    FHomologacao.SoapAction = AINI.ReadString(ASection, QStringLiteral("HomSoapAction"));
}
// For the service that converts to sapnConsultarDFe, this reads "ProConsultarDFe" and changes only
// FProducao.ConsultarDFe.
void TConfigWebServices::LoadUrlProducaoAPIPadraoNacional(const TabelaCidades& AINI,
                                                          const QString& AServico) {
    carregarNacional(FProducao, AINI, AServico, kPro);
}
void TConfigWebServices::LoadUrlHomologacaoAPIPadraoNacional(const TabelaCidades& AINI,
                                                             const QString& AServico) {
    carregarNacional(FHomologacao, AINI, AServico, kHom);
}

} // namespace talvex::nfse
