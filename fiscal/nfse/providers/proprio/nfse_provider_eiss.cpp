#include "fiscal/nfse/providers/proprio/nfse_provider_eiss.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using JsonEiss = TRUVeJSONObject;
using ValorEiss = TRUVeJSONValue;

const QString kRaizEiss = QStringLiteral("NotaFiscal");

qint64 inteiroEiss(const QString& s) {
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The model's zero date where the note has none.
QDate dataEiss(const TNFSe& n) {
    return n.DataEmissao.isValid() ? n.DataEmissao.date() : QDate(1899, 12, 30);
}

// A key of an object of the document: its value written from the note and, where the document carries the
// note's value back, read into it.
struct ChaveEiss {
    const char* nome;
    std::function<ValorEiss(const TNFSe&, IRUVeNFSeXProvider&)> escrever;
    std::function<void(TNFSe&, const JsonEiss&, const char*, IRUVeNFSeXProvider&)> ler{};
};

using N = TNFSe;
using P = IRUVeNFSeXProvider;

ValorEiss textoEiss(const QString& s) {
    return ValorEiss::string(s);
}

// A text key both ways.
template <class F> ChaveEiss texto(const char* nome, F campo) {
    return {nome, [campo](const N& n, P&) { return textoEiss(campo(const_cast<N&>(n))); },
            [campo](N& n, const JsonEiss& o, const char* k, P&) { campo(n) = o.AsString(k); }};
}
// An amount both ways.
template <class F> ChaveEiss numero(const char* nome, F campo) {
    return {nome, [campo](const N& n, P&) { return ValorEiss::number(campo(const_cast<N&>(n))); },
            [campo](N& n, const JsonEiss& o, const char* k, P&) { campo(n) = o.AsFloat(k); }};
}
// A whole number written from a text (0 when the text is none), read back as its text.
template <class F> ChaveEiss inteiro(const char* nome, F campo) {
    return {nome,
            [campo](const N& n, P&) { return ValorEiss::integer(inteiroEiss(campo(const_cast<N&>(n)))); },
            [campo](N& n, const JsonEiss& o, const char* k, P&) {
                const ValorEiss* v = o.Find(k);
                campo(n) = v && !v->isNull() ? v->asString() : QString();
            }};
}

#define EISS_CAMPO(expr)                                                                                     \
    [](N & n) -> auto& {                                                                                     \
        return expr;                                                                                         \
    }

// "NotaFiscal", in the city's order.
const std::vector<ChaveEiss>& chavesNotaEiss() {
    static const std::vector<ChaveEiss> k{
        {"MesPrestacao", [](const N& n, P&) { return ValorEiss::integer(dataEiss(n).month()); }},
        {"AnoPrestacao", [](const N& n, P&) { return ValorEiss::integer(dataEiss(n).year()); }},
        texto("CodigoServico", EISS_CAMPO(n.Servico.ItemListaServico)),
        inteiro("CodigoIbgeMunicipioPrestacao", EISS_CAMPO(n.Prestador.Endereco.CodigoMunicipio)),
        // The due date the city receives is the issue date.
        {"Vencimento",
         [](const N& n, P&) { return textoEiss(dataEiss(n).toString(QStringLiteral("dd/MM/yyyy"))); },
         [](N& n, const JsonEiss& o, const char* k, P&) {
             const QDate d = QDate::fromString(o.AsString(k), QStringLiteral("dd/MM/yyyy"));
             if (!d.isValid())
                 throw ERUVeNFSeException(
                     QStringLiteral("Data inválida em Vencimento: '%1' (esperado dd/mm/aaaa).")
                         .arg(o.AsString(k)));
             n.DataEmissao = QDateTime(d, QTime(0, 0));
         }},
        {"ForaDoMunicipio",
         [](const N& n, P&) {
             return ValorEiss::boolean(n.Prestador.Endereco.CodigoMunicipio !=
                                       n.Tomador.Endereco.CodigoMunicipio);
         }},
        numero("Valor", EISS_CAMPO(n.Servico.Valores.ValorServicos)),
        numero("ValorDeducao", EISS_CAMPO(n.Servico.Valores.ValorDeducoes)),
        numero("ValorDescontoCondicional", EISS_CAMPO(n.Servico.Valores.DescontoCondicionado)),
        numero("ValorDescontoIncondicional", EISS_CAMPO(n.Servico.Valores.DescontoIncondicionado)),
        numero("ValorPis", EISS_CAMPO(n.Servico.Valores.ValorPis)),
        numero("ValorCofins", EISS_CAMPO(n.Servico.Valores.ValorCofins)),
        numero("ValorIrrf", EISS_CAMPO(n.Servico.Valores.ValorIr)),
        numero("ValorInss", EISS_CAMPO(n.Servico.Valores.ValorInss)),
        numero("ValorCsll", EISS_CAMPO(n.Servico.Valores.ValorCsll)),
        numero("ValorOutrasRetencoes", EISS_CAMPO(n.Servico.Valores.OutrasRetencoes)),
        numero("Aliquota", EISS_CAMPO(n.Servico.Valores.Aliquota)),
        {"Tributacao", [](const N& n, P& p) { return textoEiss(p.TributacaoToStr(n.Servico.Tributacao)); },
         [](N& n, const JsonEiss& o, const char* k, P& p) {
             bool ok = true;
             const QString s = o.AsString(k);
             const TTributacao t = p.StrToTributacao(ok, s);
             if (!ok)
                 throw ERUVeNFSeException(QStringLiteral("Tributação desconhecida: '%1'.").arg(s));
             n.Servico.Tributacao = t;
         }},
        {"PercentualIbpt", [](const N&, P&) { return ValorEiss::integer(0); }},
        texto("Observacoes", EISS_CAMPO(n.OutrasInformacoes)),
        {"PaisPrestacao", [](const N& n, P&) { return ValorEiss::integer(n.Servico.CodigoPais); },
         [](N& n, const JsonEiss& o, const char* k, P&) { n.Servico.CodigoPais = o.AsInteger(k); }},
        texto("CodigoArt", EISS_CAMPO(n.ConstrucaoCivil.Art)),
        texto("MatriculaCei", EISS_CAMPO(n.ConstrucaoCivil.nCei)),
        texto("Correlacao", EISS_CAMPO(n.IdentificacaoRps.Numero)),
        {"#Tomador", {}},
        texto("TomadorPais", EISS_CAMPO(n.Tomador.Endereco.xPais)),
        {"#Itens", {}},
    };
    return k;
}

// "Tomador", its "Documento" and its "Endereco".
const std::vector<ChaveEiss>& chavesTomadorEiss() {
    static const std::vector<ChaveEiss> k{
        texto("Ccm", EISS_CAMPO(n.Tomador.IdentificacaoTomador.InscricaoMunicipal)),
        {"#Documento", {}},
        texto("Nome", EISS_CAMPO(n.Tomador.RazaoSocial)),
        texto("RgIe", EISS_CAMPO(n.Tomador.IdentificacaoTomador.InscricaoEstadual)),
        texto("Telefone", EISS_CAMPO(n.Tomador.Contato.Telefone)),
        texto("Email", EISS_CAMPO(n.Tomador.Contato.Email)),
        {"#Endereco", {}},
    };
    return k;
}

const std::vector<ChaveEiss>& chavesDocumentoEiss() {
    static const std::vector<ChaveEiss> k{
        {"Tipo",
         [](const N& n, P&) {
             switch (n.Tomador.IdentificacaoTomador.Tipo) {
             case TTipoPessoa::tpPF:
                 return textoEiss(QStringLiteral("1"));
             case TTipoPessoa::tpPJforaPais:
                 return textoEiss(QStringLiteral("3"));
             default:
                 return textoEiss(QStringLiteral("2"));
             }
         },
         [](N& n, const JsonEiss& o, const char* k, P&) {
             const QString t = o.AsString(k);
             auto& tipo = n.Tomador.IdentificacaoTomador.Tipo;
             if (t == QLatin1String("1"))
                 tipo = TTipoPessoa::tpPF;
             else if (t == QLatin1String("3"))
                 tipo = TTipoPessoa::tpPJforaPais;
             else if (t == QLatin1String("2"))
                 tipo = n.Tomador.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio
                            ? TTipoPessoa::tpPJdoMunicipio
                            : TTipoPessoa::tpPJforaMunicipio;
             else
                 throw ERUVeNFSeException(
                     QStringLiteral("Tipo de documento do tomador desconhecido: '%1'.").arg(t));
         }},
        texto("Valor", EISS_CAMPO(n.Tomador.IdentificacaoTomador.CpfCnpj)),
    };
    return k;
}

const std::vector<ChaveEiss>& chavesEnderecoEiss() {
    static const std::vector<ChaveEiss> k{
        texto("Logradouro", EISS_CAMPO(n.Tomador.Endereco.Endereco)),
        texto("Numero", EISS_CAMPO(n.Tomador.Endereco.Numero)),
        texto("Complemento", EISS_CAMPO(n.Tomador.Endereco.Complemento)),
        texto("Bairro", EISS_CAMPO(n.Tomador.Endereco.Bairro)),
        inteiro("Cep", EISS_CAMPO(n.Tomador.Endereco.CEP)),
        texto("Cidade", EISS_CAMPO(n.Tomador.Endereco.xMunicipio)),
        texto("Estado", EISS_CAMPO(n.Tomador.Endereco.UF)),
        texto("Pais", EISS_CAMPO(n.Tomador.Endereco.xPais)),
    };
    return k;
}

#undef EISS_CAMPO

void escreverEiss(JsonEiss& o, const std::vector<ChaveEiss>& chaves, const TNFSe& n, P& p);

void escreverFilhoEiss(JsonEiss& o, const QString& nome, const TNFSe& n, P& p) {
    if (nome == QLatin1String("Tomador"))
        escreverEiss(o.AddObject(nome), chavesTomadorEiss(), n, p);
    else if (nome == QLatin1String("Documento"))
        escreverEiss(o.AddObject(nome), chavesDocumentoEiss(), n, p);
    else if (nome == QLatin1String("Endereco"))
        escreverEiss(o.AddObject(nome), chavesEnderecoEiss(), n, p);
    else {
        TRUVeJSONArray& a = o.AddArray(nome);
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem& it = *n.Servico.ItemServico[i];
            JsonEiss& e = a.AddObject();
            e.AddPair(QStringLiteral("Quantidade"), it.Quantidade);
            e.AddPair(QStringLiteral("ValorUnitario"), it.ValorUnitario);
            e.AddPair(QStringLiteral("Descricao"), it.Descricao);
        }
    }
}

void escreverEiss(JsonEiss& o, const std::vector<ChaveEiss>& chaves, const TNFSe& n, P& p) {
    for (const ChaveEiss& c : chaves) {
        const QString nome = QString::fromLatin1(c.nome);
        if (nome.startsWith(QLatin1Char('#')))
            escreverFilhoEiss(o, nome.mid(1), n, p);
        else
            o.AddPair(nome, c.escrever(n, p));
    }
}

void lerEiss(const JsonEiss& o, const std::vector<ChaveEiss>& chaves, TNFSe& n, P& p) {
    for (const ChaveEiss& c : chaves) {
        const QString nome = QString::fromLatin1(c.nome);
        if (nome.startsWith(QLatin1Char('#'))) {
            const QString filho = nome.mid(1);
            if (filho == QLatin1String("Itens")) {
                n.Servico.ItemServico.Clear();
                if (const TRUVeJSONArray* a = o.AsArray(filho))
                    for (int i = 0; i < a->Count(); ++i) {
                        const JsonEiss* e = a->AsObject(i);
                        if (!e)
                            continue;
                        TItemServicoCollectionItem* it = n.Servico.ItemServico.New();
                        it->Quantidade = e->AsFloat("Quantidade");
                        it->ValorUnitario = e->AsFloat("ValorUnitario");
                        it->Descricao = e->AsString("Descricao");
                        it->ValorTotal = it->Quantidade * it->ValorUnitario;
                    }
            } else if (const JsonEiss* f = o.AsObject(filho)) {
                // The taker's address before its document, whose kind depends on the city.
                if (filho == QLatin1String("Tomador")) {
                    if (const JsonEiss* e = f->AsObject("Endereco"))
                        lerEiss(*e, chavesEnderecoEiss(), n, p);
                    lerEiss(*f, chavesTomadorEiss(), n, p);
                } else if (filho == QLatin1String("Documento"))
                    lerEiss(*f, chavesDocumentoEiss(), n, p);
            }
        } else if (c.ler)
            c.ler(n, o, c.nome, p);
    }
}

// The client: the token request without authorisation, the batch under the token; both as the provider
// made them, each at its operation's address plus its path.
const TTabelaCliente& clienteEiss() {
    static const TTabelaCliente t{.prefixoAcao = TValorCidade::vcNenhum,
                                  .cabecalho = {nullptr, TEmbutir::emOmitido},
                                  .mensagem = {nullptr, TEmbutir::emCru},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmGerarToken,
                                       .elemento = nullptr,
                                       .http = "POST",
                                       .caminho = "/Api/Integracao/Token",
                                       .tipo = "application/json"},
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = nullptr,
                                       .http = "POST",
                                       .caminho = "/Api/Importacao/NotaFiscal/Prestador",
                                       .tipo = "application/json"},
                                  }};
    return t;
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

bool TNFSeW_eISS::GerarXml() {
    DefinirConfiguracao();
    LinhasTxt().clear();
    JsonEiss raiz;
    escreverEiss(raiz.AddObject(kRaizEiss), chavesNotaEiss(), *NFSe, Provider());
    LinhasTxt() << talvex::text::removeAccents(raiz.ToJSON());
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_eISS::LerXml() {
    const QString t = QString::fromUtf8(Arquivo).trimmed();
    if (!t.startsWith(QLatin1Char('{')))
        return TNFSeR_JsonNota::LerXml();
    const auto j = json_nota::LerObjeto(t, QStringLiteral("A nota"));
    // The family's document by its keys, not by a word a description may hold.
    if (j->Find("DadosNfse") || j->Find("DadosNota"))
        return TNFSeR_JsonNota::LerXml();
    const JsonEiss* nota = j->AsObject(kRaizEiss);
    if (!nota)
        return TNFSeR_JsonNota::LerXml();
    // Read on a scratch note first: a value that cannot be read leaves the note as it was.
    LerEmRascunho([&] { lerEiss(*nota, chavesNotaEiss(), *NFSe, Provider()); });
    NFSe->tpXML = TtpXML::txmlRPS;
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceeISS::Tabela() const {
    return &clienteEiss();
}

void TRUVeNFSeXWebserviceeISS::IncluirCabecalhoHttp() {
    if (FpMetodo == TMetodo::tmGerarToken || !FPHttpClient)
        return;
    IncluirAutorizacaoToken(QStringLiteral("Bearer "));
    auto& h = FPHttpClient->HeaderReq;
    h.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("keep-alive")});
    h.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")});
}

QStringList TRUVeNFSeXWebserviceeISS::SegredosDerivados() const {
    QStringList r;
    if (FpMetodo == TMetodo::tmGerarToken && !FPRetorno.isEmpty()) {
        const QString t = providers::TRUVeNFSeProvidereISS::TokenDoTexto(FPRetorno);
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProvidereISS::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    // The access key travels inside the token's JSON body: masked also in its escaped form.
    json_nota::ConfigurarJson(g);
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.QuebradeLinha = QStringLiteral(";");
    // The city offers no query of the batch: none is made after the emission.
    g.ConsultaLote = g.ConsultaSitLote = false;
    g.Autenticacao().RequerChaveAcesso = true;
    g.Autenticacao().RequerToken = true;
    g.ServicosDisponibilizados().EnviarLoteAssincrono = true;
    g.ServicosDisponibilizados().GerarToken = true;
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProvidereISS::TokenDoTexto(const QString& ATexto) {
    return TokenEmTexto(ATexto, false);
}

void TRUVeNFSeProvidereISS::LerMensagem(TNFSeWebserviceResponse& R, const QString& t) {
    try {
        const auto j = JsonEiss::Parse(t);
        const QString m = j->AsString("message").trimmed();
        if (!m.isEmpty())
            AdicionarErro(R, QStringLiteral("X999"), m);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, true);
    }
}

void TRUVeNFSeProvidereISS::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TEmitenteConfNFSe& e = c.Geral().Emitente;
    // A new request forgets the token it replaces.
    R.Token.clear();
    R.DataExpiracao = QDateTime();
    JsonEiss o;
    o.AddPair(QStringLiteral("AccessKey"), e.WSChaveAcesso);
    o.AddPair(QStringLiteral("Documento"), e.CNPJ);
    o.AddPair(QStringLiteral("CodigoCidade"), QString::number(c.Geral().CodigoMunicipio()));
    R.ArquivoEnvio = o.ToJSON();
}

void TRUVeNFSeProvidereISS::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.startsWith(QLatin1Char('{')))
        LerMensagem(R, t);
    else if (!t.isEmpty()) {
        R.Token = TokenDoTexto(t);
        // A web page or any text that is no token never becomes a credential.
        if (R.Token.isEmpty())
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("A prefeitura não devolveu um token de acesso válido: %1").arg(t.left(120)));
    }
    if (R.Erros().Count() == 0 && R.Token.isEmpty())
        AdicionarErro(
            R, QStringLiteral("X203"),
            QStringLiteral("A prefeitura não devolveu um token de acesso: confira a chave de acesso "
                           "(WSChaveAcesso) e o CNPJ e chame GerarToken de novo."));
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProvidereISS::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    QString lote = P.Xml;
    lote.chop(1);
    lote = QStringLiteral("{\"Notas\":[") + lote + QStringLiteral("]}");
    lote.remove(QLatin1Char('\r'));
    lote.remove(QLatin1Char('\n'));
    R.ArquivoEnvio = QString::fromLatin1(EncodeWin1252(lote).toBase64());
}

void TRUVeNFSeProvidereISS::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.isEmpty())
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    else if (t.startsWith(QLatin1Char('{'))) {
        LerMensagem(R, t);
        // The city takes the batch with an empty message: its word that the notes were received.
        const QJsonDocument j = QJsonDocument::fromJson(t.toUtf8());
        if (R.Erros().Count() == 0 && j.isObject() && j.object().contains(QStringLiteral("message")))
            R.Situacao = QStringLiteral("Recebido");
    } else if (t.startsWith(QLatin1Char('['))) {
        const QJsonDocument j = QJsonDocument::fromJson(t.toUtf8());
        if (j.isArray() && !j.array().isEmpty())
            R.Situacao = QStringLiteral("Recebido");
    } else
        // Not JSON (a web server's page): its start shown, never a success.
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("A prefeitura não respondeu em JSON: %1").arg(t.left(300)));
    R.Sucesso = R.Erros().Count() == 0;
}

void registrarProvedoreISS(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProvidereISS>(ARegistro, QStringLiteral("TRUVeNFSeProvidereISS"));
}

} // namespace providers

} // namespace talvex::nfse
