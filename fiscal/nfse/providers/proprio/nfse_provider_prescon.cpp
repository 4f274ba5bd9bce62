#include "fiscal/nfse/providers/proprio/nfse_provider_prescon.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/convert_error.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
using No = const TRUVeXmlNode*;
using V = TRUVeJSONValue;

// --- the invoice object ------------------------------------------------------------------------------------

QString logradouroPrescon(const TEndereco& e) {
    return (e.TipoLogradouro + QLatin1Char(' ') + e.Endereco).trimmed();
}

QString issRetidoPrescon(const TNFSe& x) {
    return x.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? QStringLiteral("0")
                                                                            : QStringLiteral("1");
}

// Due in the place of the service: only with retention, and then unless the taker withholds in another city.
QString devidoNoLocalPrescon(const TNFSe& x) {
    if (issRetidoPrescon(x) == QLatin1String("0"))
        return QStringLiteral("0");
    const bool local = x.Servico.ResponsavelRetencao != TnfseResponsavelRetencao::rtTomador ||
                       x.Tomador.Endereco.CodigoMunicipio == x.Prestador.Endereco.CodigoMunicipio;
    return local ? QStringLiteral("1") : QStringLiteral("0");
}

double deducaoMaterialPrescon(const TNFSe& x) {
    if (x.DeducaoMateriais != TnfseSimNao::snSim)
        return 0;
    const TDeducaoCollection& d = x.Servico.Deducao;
    for (int i = 0; i < d.Count(); ++i)
        if (d[i]->TipoDeducao == TTipoDeducao::tdMateriais)
            return d[i]->ValorDeduzir;
    return 0;
}

QString tipoDocTomadorPrescon(const TNFSe& x) {
    switch (x.Tomador.IdentificacaoTomador.Tipo) {
    case TTipoPessoa::tpPF:
        return QStringLiteral("F");
    case TTipoPessoa::tpPJforaPais:
        return QStringLiteral("E");
    default:
        return QStringLiteral("J");
    }
}

QString tipoEnquadramentoPrescon(const TNFSe& x) {
    if (x.OptanteSimplesNacional == TnfseSimNao::snSim)
        return QStringLiteral("N");
    if (x.OptanteMEISimei == TnfseSimNao::snSim)
        return QStringLiteral("E");
    return QString();
}

QString dataEmissaoPrescon(const TNFSe& x) {
    if (!x.DataEmissao.isValid() || x.DataEmissao.date().year() < 1900)
        return QString();
    return x.DataEmissao.date().toString(QStringLiteral("yyyy-MM-dd"));
}

V jsTexto(const QString& s) {
    return V::string(s);
}
V jsNumero(double d) {
    return V::number(d);
}

// The invoice object, key by key in the service's order: the text of each key is its value as the model
// holds it (the two street lines alone trimmed).
struct ChaveNotaPrescon {
    const char* chave;
    V (*valor)(const TNFSe&);
};
// clang-format off
const ChaveNotaPrescon kChavesPrescon[] = {
    {"im", [](const TNFSe& x) { return jsTexto(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal); }},
    {"NumeroNota", [](const TNFSe& x) { return jsTexto(x.Numero); }},
    {"DataEmissao", [](const TNFSe& x) { return jsTexto(dataEmissaoPrescon(x)); }},
    {"NomeTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.RazaoSocial); }},
    {"tipoDocTomador", [](const TNFSe& x) { return jsTexto(tipoDocTomadorPrescon(x)); }},
    {"documentoTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.IdentificacaoTomador.CpfCnpj); }},
    {"InscricaoEstadualTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.IdentificacaoTomador.InscricaoEstadual); }},
    {"logradouroTomador", [](const TNFSe& x) { return jsTexto(logradouroPrescon(x.Tomador.Endereco)); }},
    {"numeroTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.Numero); }},
    {"complementoTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.Complemento); }},
    {"bairroTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.Bairro); }},
    {"cidadeTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.xMunicipio); }},
    {"ufTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.UF); }},
    {"PAISTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.xPais); }},
    {"emailTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Contato.Email); }},
    {"logradouroServico", [](const TNFSe& x) { return jsTexto(logradouroPrescon(x.ConstrucaoCivil.Endereco)); }},
    {"CEPTomador", [](const TNFSe& x) { return jsTexto(x.Tomador.Endereco.CEP); }},
    {"numeroServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.Numero); }},
    {"complementoServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.Complemento); }},
    {"bairroServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.Bairro); }},
    {"cidadeServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.xMunicipio); }},
    {"ufServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.UF); }},
    {"issRetido", [](const TNFSe& x) { return jsTexto(issRetidoPrescon(x)); }},
    {"devidoNoLocal", [](const TNFSe& x) { return jsTexto(devidoNoLocalPrescon(x)); }},
    {"observacao", [](const TNFSe& x) { return jsTexto(x.OutrasInformacoes); }},
    {"INSS", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorInss); }},
    {"IRPJ", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorIr); }},
    {"CSLL", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorCsll); }},
    {"COFINS", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorCofins); }},
    {"PISPASEP", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorPis); }},
    {"CEPServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.CEP); }},
    {"PAISServico", [](const TNFSe& x) { return jsTexto(x.ConstrucaoCivil.Endereco.xPais); }},
    {"descricao", [](const TNFSe& x) { return jsTexto(x.Servico.Discriminacao); }},
    {"atividade", [](const TNFSe& x) {
         return jsTexto(TNFSeWClass::AjustarCodigoItemServico(
             x.Servico.ItemListaServico, TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda));
     }},
    {"valor", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorServicos); }},
    {"aliquota", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.Aliquota); }},
    {"deducaoMaterial", [](const TNFSe& x) { return jsNumero(deducaoMaterialPrescon(x)); }},
    {"descontoCondicional", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.DescontoCondicionado); }},
    {"descontoIncondicional", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.DescontoIncondicionado); }},
    {"valorDeducao", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorDeducoes); }},
    {"baseCalculo", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.BaseCalculo); }},
    {"valorIss", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorIss); }},
    {"valorTotalNota", [](const TNFSe& x) { return jsNumero(x.Servico.Valores.ValorLiquidoNfse); }},
    {"tipoEnquadramento", [](const TNFSe& x) { return jsTexto(tipoEnquadramentoPrescon(x)); }},
    {"tipoIss", [](const TNFSe& x) {
         return jsTexto(x.FrmRec == TFrmRec::frmFixoMensal ? QStringLiteral("M") : QStringLiteral("F"));
     }},
    {"hashMd5", [](const TNFSe&) { return jsTexto(QString()); }},
};
// clang-format on

// --- the NFS-e document ------------------------------------------------------------------------------------

// Texts and amounts of each group, element by element, with where they go.
struct TextoLidoPrescon {
    const char* elemento;
    QString& (*destino)(TNFSe&);
};
struct ValorLidoPrescon {
    const char* elemento;
    DecimalExato& (*destino)(TNFSe&);
};

// clang-format off
const TextoLidoPrescon kPrestadorPrescon[] = {
    {"razaoSocial", [](TNFSe& x) -> QString& { return x.Prestador.RazaoSocial; }},
    {"documento", [](TNFSe& x) -> QString& { return x.Prestador.IdentificacaoPrestador.CpfCnpj; }},
    {"im", [](TNFSe& x) -> QString& { return x.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }},
    {"endereco", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.Endereco; }},
    {"numero", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.Numero; }},
    {"complemento", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.Complemento; }},
    {"bairro", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.Bairro; }},
    {"municipio", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.xMunicipio; }},
    {"uf", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.UF; }},
    {"cep", [](TNFSe& x) -> QString& { return x.Prestador.Endereco.CEP; }},
    {"tel", [](TNFSe& x) -> QString& { return x.Prestador.Contato.Telefone; }},
};
const TextoLidoPrescon kTomadorPrescon[] = {
    {"razaoSocial", [](TNFSe& x) -> QString& { return x.Tomador.RazaoSocial; }},
    {"documento", [](TNFSe& x) -> QString& { return x.Tomador.IdentificacaoTomador.CpfCnpj; }},
    {"ie", [](TNFSe& x) -> QString& { return x.Tomador.IdentificacaoTomador.InscricaoEstadual; }},
    {"logradouro", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.Endereco; }},
    {"numero", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.Numero; }},
    {"complemento", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.Complemento; }},
    {"bairro", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.Bairro; }},
    {"cidade", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.xMunicipio; }},
    {"uf", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.UF; }},
    {"cep", [](TNFSe& x) -> QString& { return x.Tomador.Endereco.CEP; }},
    {"email", [](TNFSe& x) -> QString& { return x.Tomador.Contato.Email; }},
};
// The place of the service, in the issuer's group.
const TextoLidoPrescon kLocalServicoPrescon[] = {
    {"logradouro", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.Endereco; }},
    {"numero", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.Numero; }},
    {"complemento", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.Complemento; }},
    {"bairro", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.Bairro; }},
    {"cidade", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.xMunicipio; }},
    {"uf", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.UF; }},
    {"cep", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.CEP; }},
    {"pais", [](TNFSe& x) -> QString& { return x.ConstrucaoCivil.Endereco.xPais; }},
};
const ValorLidoPrescon kServicoPrescon[] = {
    {"valorServico", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorServicos; }},
    {"inss", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorInss; }},
    {"ir", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorIr; }},
    {"csll", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorCsll; }},
    {"cofins", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorCofins; }},
    {"pispasep", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorPis; }},
};
const ValorLidoPrescon kTotaisPrescon[] = {
    {"descontoCondicional", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.DescontoCondicionado; }},
    {"descontoIncondicional", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.DescontoIncondicionado; }},
    {"valorDeducao", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorDeducoes; }},
    {"BaseCalculo", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.BaseCalculo; }},
    {"valorIss", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorIss; }},
    {"valorLiquidoNota", [](TNFSe& x) -> DecimalExato& { return x.Servico.Valores.ValorLiquidoNfse; }},
};
// clang-format on

// A child by its name exactly as written (the service's case), in any namespace.
No filhoPrescon(No pai, const char* nome) {
    if (!pai)
        return nullptr;
    const QString n = QString::fromLatin1(nome);
    for (const auto& c : pai->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement && c->LocalName() == n)
            return c.get();
    return nullptr;
}

// The header group, under either of the names the service writes.
No cabecalhoPrescon(No raiz) {
    const No cab = filhoPrescon(raiz, "NfeCabecario");
    return cab ? cab : filhoPrescon(raiz, "NfeCabecalho");
}

QString textoPrescon(No pai, const char* nome) {
    const No n = filhoPrescon(pai, nome);
    return n ? talvex::dfe::textoDe(n).trimmed() : QString();
}

// An absent or empty amount is 0; any other text must be a number.
double valorPrescon(No pai, const char* nome) {
    const QString t = textoPrescon(pai, nome);
    return t.isEmpty() ? 0 : talvex::dfe::decimalDe(t, QString::fromLatin1(nome));
}

template <class Linhas> void lerTextosPrescon(No g, TNFSe& x, const Linhas& linhas) {
    for (const TextoLidoPrescon& l : linhas)
        l.destino(x) = textoPrescon(g, l.elemento);
}
template <class Linhas> void lerValoresPrescon(No g, TNFSe& x, const Linhas& linhas) {
    for (const ValorLidoPrescon& l : linhas)
        l.destino(x) = valorPrescon(g, l.elemento);
}

// "5.00%" is 5, "2,5" is 2.5; a text that is no number 0.
double aliquotaPrescon(QString t) {
    t.remove(QLatin1Char('%'));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t.trimmed(), &ok);
    return ok ? v : 0;
}

// --- the service's texts -----------------------------------------------------------------------------------

// What stands after the marker, up to the first blank of what follows; nothing without a blank.
QString depoisDePrescon(const QString& texto, const QString& marca) {
    const int i = texto.indexOf(marca);
    if (i < 0)
        return QString();
    const QString resto = texto.mid(i + marca.size()).trimmed();
    const int b = resto.indexOf(QLatin1Char(' '));
    return b < 0 ? QString() : resto.left(b);
}

bool inteiroPositivoPrescon(const QString& t) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(t).hasMatch() && t.toULongLong() > 0;
}

// "retorno" of the answer element: a success, a number, a token or a JSON text, or else an error code.
bool sucessoPrescon(const QString& t, const QString& elemento) {
    if (t.left(7) == QLatin1String("Sucesso") || t == QLatin1String("Notas canceladas com sucesso") ||
        t.startsWith(QLatin1String("[{")) || t.startsWith(QLatin1String("{\"")))
        return true;
    if (elemento == QLatin1String("getTokenResponse"))
        return t.size() == 32 && !t.contains(QRegularExpression(QStringLiteral("\\s")));
    if (elemento == QLatin1String("getNextInvoiceResponse"))
        return inteiroPositivoPrescon(t);
    return false;
}

// A string parameter of the RPC element: its value as character data.
QString parametroPrescon(const char* nome, const QString& valorEscapado) {
    const QString n = QString::fromLatin1(nome);
    return QLatin1Char('<') + n + QStringLiteral(" xsi:type=\"xsd:string\">") + valorEscapado +
           QStringLiteral("</") + n + QLatin1Char('>');
}

// The named entities of the accented letters the service may write: no XML entities, so they are made
// letters before the answer is parsed (the five of XML stay for the parser).
QString letrasNomeadasPrescon(QString t) {
    static const std::pair<const char*, const char*> kLetras[] = {
        {"aacute", "á"}, {"Aacute", "Á"}, {"acirc", "â"},  {"Acirc", "Â"},  {"atilde", "ã"}, {"Atilde", "Ã"},
        {"agrave", "à"}, {"Agrave", "À"}, {"eacute", "é"}, {"Eacute", "É"}, {"ecirc", "ê"},  {"Ecirc", "Ê"},
        {"iacute", "í"}, {"Iacute", "Í"}, {"oacute", "ó"}, {"Oacute", "Ó"}, {"otilde", "õ"}, {"Otilde", "Õ"},
        {"ocirc", "ô"},  {"Ocirc", "Ô"},  {"uacute", "ú"}, {"Uacute", "Ú"}, {"uuml", "ü"},   {"Uuml", "Ü"},
        {"ccedil", "ç"}, {"Ccedil", "Ç"},
    };
    if (!t.contains(QLatin1Char('&')))
        return t;
    for (const auto& [nome, letra] : kLetras)
        t.replace(QLatin1Char('&') + QLatin1String(nome) + QLatin1Char(';'), QString::fromUtf8(letra));
    return t;
}

const char* const kFalhaLeituraPrescon =
    "A resposta do WebService não pôde ser lida como XML (está incompleta, "
    "malformada ou é uma página HTML).";

const QString kDescricaoVaziaPrescon = QString();

} // namespace

// --- the invoice text --------------------------------------------------------------------------------------

QStringList TNFSeW_Prescon::Chaves() {
    QStringList r;
    for (const ChaveNotaPrescon& c : kChavesPrescon)
        r << QString::fromLatin1(c.chave);
    return r;
}

bool TNFSeW_Prescon::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    LinhasTxt().clear();
    LinhasTxt() << GerarJsonNota();
    return true;
}

QString TNFSeW_Prescon::GerarJsonNota() const {
    TRUVeJSONArray a;
    TRUVeJSONObject& o = a.AddObject();
    for (const ChaveNotaPrescon& c : kChavesPrescon)
        o.AddPair(QString::fromLatin1(c.chave), c.valor(*NFSe));
    return a.ToJSON();
}

// --- the NFS-e document ------------------------------------------------------------------------------------

bool TNFSeR_Prescon::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        const TRUVeXmlNode* raiz = IniciarLeitura();
        tpXML = TtpXML::txmlNFSe;
        NFSe->tpXML = TtpXML::txmlNFSe;
        ok = LerXmlNfse(raiz);
        Document().Clear();
    });
    return ok;
}

bool TNFSeR_Prescon::LerXmlNfse(No ANode) {
    const No cab = cabecalhoPrescon(ANode);
    if (!cab)
        return true;
    TNFSe& x = *NFSe;
    x.Numero = textoPrescon(cab, "numeroNota");
    const QString data = textoPrescon(cab, "dataEmissao");
    if (!data.isEmpty()) {
        const QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw EConvertError(
                QStringLiteral("Conteúdo inválido em dataEmissao: '%1' não é uma data (DD/MM/AAAA)")
                    .arg(data));
        const QTimeZone zona = FusoDaCidade();
        x.DataEmissao = zona.isValid() ? d.startOfDay(zona) : d.startOfDay();
    } else
        x.DataEmissao = QDateTime();
    x.Competencia = x.DataEmissao;
    x.CodigoVerificacao = textoPrescon(cab, "codigoAutenticacao");
    if (textoPrescon(cab, "notacancelada") == QLatin1String("1"))
        x.SituacaoNfse = TStatusNFSe::snCancelado;
    LerDadosPrestador(ANode);
    LerDadosTomador(ANode);
    LerEnderecoServico(ANode);
    LerDetalhesServico(ANode);
    LerTotais(ANode);
    LerCampoLink();
    return true;
}

void TNFSeR_Prescon::LerDadosPrestador(No ANode) {
    if (const No g = filhoPrescon(ANode, "DadosPrestador")) {
        lerTextosPrescon(g, *NFSe, kPrestadorPrescon);
        NFSe->Prestador.NomeFantasia = NFSe->Prestador.RazaoSocial;
    }
}

void TNFSeR_Prescon::LerDadosTomador(No ANode) {
    if (const No g = filhoPrescon(ANode, "DadosTomador")) {
        lerTextosPrescon(g, *NFSe, kTomadorPrescon);
        NFSe->Tomador.NomeFantasia = NFSe->Tomador.RazaoSocial;
    }
}

void TNFSeR_Prescon::LerEnderecoServico(No ANode) {
    if (const No g = filhoPrescon(ANode, "DadosPrestador"))
        lerTextosPrescon(g, *NFSe, kLocalServicoPrescon);
}

void TNFSeR_Prescon::LerDetalhesServico(No ANode) {
    const No g = filhoPrescon(ANode, "DetalhesServico");
    if (!g)
        return;
    TNFSe& x = *NFSe;
    TDadosServico& s = x.Servico;
    s.ItemListaServico = textoPrescon(g, "codigo");
    s.xItemListaServico = BuscarDescricaoServico(s.ItemListaServico);
    s.Discriminacao = SemQuebras(textoPrescon(g, "descricao"));
    LerItensDiscriminacao(s.Discriminacao);
    lerValoresPrescon(g, x, kServicoPrescon);
    s.Valores.Aliquota = aliquotaPrescon(textoPrescon(g, "aliquota"));
    TValores& v = s.Valores;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // Only a "1" or another code the service writes is retention: a missing element is not.
    const No retido = filhoPrescon(g, "issretido");
    v.IssRetido = !retido || textoPrescon(g, "issretido") == QLatin1String("0")
                      ? TnfseSituacaoTributaria::stNormal
                      : TnfseSituacaoTributaria::stRetencao;
    x.OutrasInformacoes = SemQuebras(textoPrescon(g, "obs"));
}

void TNFSeR_Prescon::LerTotais(No ANode) {
    const No g = filhoPrescon(ANode, "Totais");
    if (!g)
        return;
    lerValoresPrescon(g, *NFSe, kTotaisPrescon);
    const double materiais = valorPrescon(g, "deducaoMaterial");
    if (materiais > 0) {
        TDeducaoCollectionItem& d = *NFSe->Servico.Deducao.New();
        d.TipoDeducao = TTipoDeducao::tdMateriais;
        d.ValorDeduzir = materiais;
    }
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebservicePrescon::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner);
    const QString codigo = n ? n->WebService().ConsultaNFSeporRps().CodigoVerificacao : QString();
    FPURL += QStringLiteral("?codigo=") + QString::fromLatin1(QUrl::toPercentEncoding(codigo)) +
             QStringLiteral("&nome=xml");
    FPMethod = QStringLiteral("GET");
    return ProcessarMensagem(QString(), AMSG, {}, {});
}

QString TRUVeNFSeXWebservicePrescon::TratarXmlRetornado(const QString& aXML) {
    const QString t = RemoverDeclaracaoXml(letrasNomeadasPrescon(aXML)).trimmed();
    if (t.contains(QLatin1String("<NfeCabecario>")) || t.contains(QLatin1String("<NfeCabecalho>")) ||
        !t.contains(QLatin1Char('<')))
        return t;
    TRUVeXmlDocument doc;
    try {
        doc.LoadFromXml(t);
    } catch (const std::exception&) {
        throw ERUVeDFeException(QString::fromUtf8(kFalhaLeituraPrescon));
    }
    VerificarSoapFault(doc);
    TRUVeXmlNode* raiz = doc.Root();
    if (!raiz)
        return QString();
    TRUVeXmlNode* corpo = raiz->Childrens().FindAnyNs(QStringLiteral("Body"));
    if (!corpo)
        return QString::fromUtf8(raiz->OuterXmlComEscopo());
    for (const auto& c : corpo->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return QString::fromUtf8(c->OuterXmlComEscopo());
    return QString();
}

QStringList TRUVeNFSeXWebservicePrescon::SegredosDerivados() const {
    if (!FPRetorno.contains(QLatin1String("getTokenResponse")))
        return {};
    static const QRegularExpression retorno(QStringLiteral("<retorno(?:\\s[^>]*)?>([^<]+)</retorno>"));
    const QRegularExpressionMatch m = retorno.match(FPRetorno);
    if (!m.hasMatch())
        return {};
    const QString token = m.captured(1).trimmed();
    return {token, EscaparTextoXml(token)};
}

namespace providers {

QString TRUVeNFSeProviderPrescon::TrocarQuebradeLinha(const QString& ATexto, const QString&) {
    if (ATexto.trimmed().isEmpty())
        return ATexto;
    QString r = ATexto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    r.replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
    return r;
}

void TRUVeNFSeProviderPrescon::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    if (dynamic_cast<TNFSeGerarTokenResponse*>(&R))
        return;
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
}

QString TRUVeNFSeProviderPrescon::ObterDescricaoErro(const QString& ATexto) const {
    QString codigo = ATexto.section(QLatin1Char('-'), 0, 0);
    QString numero;
    static const QRegularExpression sequencia(QStringLiteral("^(DT|NF)([0-9]*)$"));
    if (const QRegularExpressionMatch m = sequencia.match(codigo); m.hasMatch()) {
        codigo = m.captured(1);
        numero = m.captured(2);
    }
    static const QRegularExpression campo(QStringLiteral("^S0([0-3][0-9])$"));
    if (const QRegularExpressionMatch m = campo.match(codigo); m.hasMatch()) {
        const int i = m.captured(1).toInt();
        const QStringList chaves = TNFSeW_Prescon::Chaves();
        // The service documents no code for the two keys it derives itself.
        if (i >= 1 && i <= 37 && i != 24 && i != 36) {
            const QString nome = i == 25   ? QStringLiteral("observação")
                                 : i == 33 ? QStringLiteral("descrição")
                                           : chaves.at(i - 1);
            return QStringLiteral("Campo ") + nome + QStringLiteral(" não encontrado no arquivo JSON");
        }
        return QString();
    }
    static const std::pair<const char*, const char*> kTabela[] = {
        {"L001", "Usuário ou senha inválidos. Verificar com o responsável do uso do sistema se os dados de "
                 "usuário e senha estão corretos"},
        {"L002", "Erro interno. Entrar em contato com o suporte da Prescon Informaática."},
        {"S000", "Erro na estrutura do JSON"},
        {"S9999", "Erro no formato do arquivo enviado. Verificar se o JSON enviado está de acordo, com os "
                  "campos definidos na documentação."},
        {"S045",
         "Consta numeração no arquivo enviado que já foi gravada no banco de dados. Verificar o "
         "arquivo enviado, se as numerações contidas no JSON enviado encontram-se gravadas no sistema"},
        {"ATV",
         "Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a empresa. "
         "Verificar as atividades que podem ser utilizadas no envio, no menu->Relatórios->Minhas "
         "Atividades, do sistema Web."},
    };
    for (const auto& [c, d] : kTabela)
        if (codigo == QLatin1String(c)) {
            QString r = QString::fromUtf8(d);
            if (codigo == QLatin1String("L002")) {
                // The support address is the city's setting ("EmailSuporte").
                const QString email = ConfigGeral.Params().ValorParametro(QStringLiteral("EmailSuporte"));
                if (!email.isEmpty())
                    r += QLatin1Char('(') + email + QLatin1Char(')');
            }
            return r;
        }
    if (codigo == QLatin1String("DT"))
        return QStringLiteral("Erro na sequência das Data onde ") + numero +
               QStringLiteral(" é o número da NF. Verificar com o responsável pela geração do arquivo JSON "
                              "se data de emissão está de forma sequencial.");
    if (codigo == QLatin1String("NF"))
        return QStringLiteral("Erro na sequência das Notas Fiscais onde ") + numero +
               QStringLiteral(" é o número da NF. Verificar com o responsável pela geração do  arquivo JSON "
                              "se a numeração das notas fiscais estão de forma sequencial.");
    if (codigo.toUpper() == QLatin1String("ERRO"))
        return QStringLiteral(
            "Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor.");
    return kDescricaoVaziaPrescon;
}

void TRUVeNFSeProviderPrescon::LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& R,
                                                   const QString& AElemento) {
    for (const auto& c : ANode->Childrens()) {
        if (c->NodeType() != TRUVeXmlNodeType::ntElement || c->LocalName() != AElemento)
            continue;
        const QString t = textoPrescon(c.get(), "retorno");
        if (t.isEmpty() || sucessoPrescon(t, AElemento))
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = t;
        e->Descricao = ObterDescricaoErro(t);
        e->Correcao.clear();
    }
}

bool TRUVeNFSeProviderPrescon::CarregarResposta(TNFSeWebserviceResponse& R, TRUVeXmlDocument& doc,
                                                const QString& ATexto) {
    if (R.ArquivoRetorno.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return false;
    }
    try {
        doc.LoadFromXml(ATexto);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, true);
        return false;
    }
    return true;
}

const TRUVeXmlNode* TRUVeNFSeProviderPrescon::LerResposta(TNFSeWebserviceResponse& R, TRUVeXmlDocument& doc,
                                                          const QString& AElemento, const QString& ACodigo,
                                                          const QString& ATexto) {
    if (!CarregarResposta(R, doc, QStringLiteral("<grupo>") + R.ArquivoRetorno + QStringLiteral("</grupo>")))
        return nullptr;
    LerMensagensRetorno(doc.Root(), R, AElemento);
    R.Sucesso = R.Erros().Count() == 0;
    for (const auto& c : doc.Root()->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement && c->LocalName() == AElemento)
            return c.get();
    AdicionarErro(R, ACodigo, ATexto);
    return nullptr;
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararEmite(TNFSeEmiteResponse& R) {
    // The invoice goes through the one reception operation whatever the configured mode.
    R.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirRpsDoEnvio(R, notas.Count()))
        return;
    for (int i = 0; i < notas.Count(); ++i)
        if (!inteiroPositivoPrescon(notas[i]->NFSe().Numero.trimmed())) {
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("Número da NFSe não informado. Utilize o ConsultarNFSePorFaixa para "
                                         "receber o próximo número do provedor."));
            return;
        }
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    if (e.WSChaveAutoriz.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X125"), QStringLiteral("Emitente.WSChaveAutoriz não informada."));
        return;
    }
    // Each invoice escaped as character data and followed by the reference of its line break, so that no
    // text of a note reaches the service as markup or as a line break of the batch.
    QString lote;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& n = *notas[i];
        n.GerarXML();
        GravarArquivoRps(n);
        QString json = n.XmlRps;
        while (json.endsWith(QLatin1Char('\n')) || json.endsWith(QLatin1Char('\r')))
            json.chop(1);
        lote += TrocarQuebradeLinha(EscaparTextoXml(json) + QStringLiteral("\r\n"), QString());
    }
    R.NumeroLote.clear();
    R.ArquivoEnvio = parametroPrescon("strJsonInvoice", lote) +
                     parametroPrescon("strToken", EscaparTextoXml(e.WSChaveAutoriz));
}

void TRUVeNFSeProviderPrescon::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TRUVeXmlDocument doc;
    const No resposta = LerResposta(R, doc, QStringLiteral("setInvoiceResponse"), QStringLiteral("X202"),
                                    QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
    if (!resposta || !R.Sucesso)
        return;
    const QString t = textoPrescon(resposta, "retorno");
    const QString numero = depoisDePrescon(t, QStringLiteral("Nota:"));
    if (inteiroPositivoPrescon(numero))
        R.NumeroNota = numero;
    R.CodigoVerificacao = depoisDePrescon(t, QStringLiteral("cod.Autenticação:"));
    if (!R.NumeroNota.isEmpty() && !R.CodigoVerificacao.isEmpty())
        R.Link = Owner().LinkNFSe(R.NumeroNota, R.CodigoVerificacao, QString(), QString());
}

// --- the next NFS-e number ---------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    R.NumeroNota.clear();
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    if (e.WSChaveAutoriz.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X125"), QStringLiteral("Emitente.WSChaveAutoriz não informada."));
        return;
    }
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio = parametroPrescon("strToken", EscaparTextoXml(e.WSChaveAutoriz));
}

void TRUVeNFSeProviderPrescon::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    TRUVeXmlDocument doc;
    const No resposta = LerResposta(R, doc, QStringLiteral("getNextInvoiceResponse"), QStringLiteral("X213"),
                                    QStringLiteral("Não foi retornado o próximo número da NFSe."));
    if (!resposta || !R.Sucesso)
        return;
    R.NumeroNota = textoPrescon(resposta, "retorno");
    if (R.NumeroNota.isEmpty())
        AdicionarErro(R, QStringLiteral("X213"),
                      QStringLiteral("Não foi retornado o próximo número da NFSe."));
}

// --- the download of the NFS-e -----------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (Owner().Configuracoes().Geral().Emitente.WSChaveAutoriz.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X125"), QStringLiteral("Emitente.WSChaveAutoriz não informada."));
        return;
    }
    if (pedido::falta(R, {{R.CodigoVerificacao, "X117", "Código de Verificação/Validação não informado."}}))
        return;
    R.ArquivoEnvio.clear();
}

void TRUVeNFSeProviderPrescon::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TRUVeXmlDocument doc;
    if (!CarregarResposta(R, doc, R.ArquivoRetorno))
        return;
    const No raiz = doc.Root();
    const No cab = cabecalhoPrescon(raiz);
    if (!cab) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: Webservice não retornou informações"));
        return;
    }
    // The note of that NFS-e number; else the note of the code asked for, when the document is its;
    // else a new note.
    TNotasFiscais& notas = Owner().NotasFiscais();
    const QString numero = textoPrescon(cab, "numeroNota");
    const QString codigo = textoPrescon(cab, "codigoAutenticacao");
    TNotaFiscal* nota = numero.isEmpty() ? nullptr : notas.FindByNFSe(numero);
    if (!nota && (codigo.isEmpty() || codigo == R.CodigoVerificacao.trimmed()))
        for (int i = 0; i < notas.Count() && !nota; ++i)
            if (notas[i]->NFSe().CodigoVerificacao == R.CodigoVerificacao.trimmed())
                nota = notas[i];
    nota = AtribuirXmlNFSe(nota, raiz);
    GravarArquivoNFSe(*nota);
    R.Sucesso = R.Erros().Count() == 0;
}

// --- cancellation ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    const std::pair<bool, std::pair<const char*, const char*>> checks[] = {
        {c.NumeroNFSe.isEmpty(), {"X108", "Número da NFSe não informado."}},
        {c.MotCancelamento.isEmpty(), {"X110", "Motivo do Cancelamento não informado."}},
        {e.WSChaveAutoriz.isEmpty(), {"X125", "Emitente.WSChaveAutoriz não informada."}},
        {e.InscMun.isEmpty(), {"X129", "Emitente.InscMun não informada."}},
    };
    for (const auto& [falta, erro] : checks)
        if (falta) {
            AdicionarErro(R, QString::fromLatin1(erro.first), QString::fromUtf8(erro.second));
            return;
        }
    TRUVeJSONArray a;
    a.AddObject()
        .AddPair(QStringLiteral("im"), e.InscMun)
        .AddPair(QStringLiteral("numeroNota"), c.NumeroNFSe)
        .AddPair(QStringLiteral("motivoCancelamento"), c.MotCancelamento);
    R.ArquivoEnvio = parametroPrescon("strJsonCancelInvoice", EscaparTextoXml(a.ToJSON())) +
                     parametroPrescon("strToken", EscaparTextoXml(e.WSChaveAutoriz));
}

void TRUVeNFSeProviderPrescon::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRUVeXmlDocument doc;
    const No resposta =
        LerResposta(R, doc, QStringLiteral("setCancelNfeOnlyResponse"), QStringLiteral("X209"),
                    QStringLiteral("Retorno do Cancelamento não encontrado."));
    if (resposta && R.Sucesso)
        R.RetCancelamento().MsgCanc = textoPrescon(resposta, "retorno");
}

// --- the token ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    R.Token.clear();
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    if (e.InscMun.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X129"), QStringLiteral("Emitente.InscMun não informada."));
        return;
    }
    if (e.WSSenha.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X120"), QStringLiteral("Emitente.WSSenha não informada."));
        return;
    }
    R.ArquivoEnvio = parametroPrescon("strInscricaoMunicipal", EscaparTextoXml(e.InscMun)) +
                     parametroPrescon("strSenha", EscaparTextoXml(e.WSSenha));
}

void TRUVeNFSeProviderPrescon::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    TRUVeXmlDocument doc;
    const No resposta = LerResposta(R, doc, QStringLiteral("getTokenResponse"), QStringLiteral("X213"),
                                    QStringLiteral("Não foi retornado nenhum Token."));
    if (!resposta || !R.Sucesso)
        return;
    R.Token = textoPrescon(resposta, "retorno");
    if (R.Token.isEmpty())
        AdicionarErro(R, QStringLiteral("X213"), QStringLiteral("Não foi retornado nenhum Token."));
}

} // namespace providers

} // namespace talvex::nfse
