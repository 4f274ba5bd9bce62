#include "fiscal/nfse/providers/proprio/nfse_provider_eiss.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using JsonEiss = TRUVeJSONObject;
using ValorEiss = TRUVeJSONValue;

const QString kRaizEiss = QStringLiteral("NotaFiscal");

// The model's zero date where the note has none.
QDate dataEiss(const TNFSe& n) {
    return n.DataEmissao.isValid() ? n.DataEmissao.date() : QDate(1899, 12, 30);
}

using N = TNFSe;
using P = IRUVeNFSeXProvider;

// A key of an object of the document: its value written from the note and, where the document carries the
// note's value back, read into it; or an object of its own keys.
struct ChaveEiss {
    const char* nome;
    std::function<ValorEiss(const N&, P&)> escrever;
    std::function<void(N&, const JsonEiss&, const char*, P&)> ler{};
    const std::vector<ChaveEiss>& (*objeto)() = nullptr;
};
using ChavesEiss = std::vector<ChaveEiss>;

// A text key both ways.
template <class F> ChaveEiss texto(const char* nome, F campo) {
    return {nome, [campo](const N& n, P&) { return ValorEiss::string(campo(const_cast<N&>(n))); },
            [campo](N& n, const JsonEiss& o, const char* k, P&) { campo(n) = o.AsString(k); }};
}
// An amount both ways.
template <class F> ChaveEiss numero(const char* nome, F campo) {
    return {nome, [campo](const N& n, P&) { return ValorEiss::number(campo(const_cast<N&>(n))); },
            [campo](N& n, const JsonEiss& o, const char* k, P&) { campo(n) = o.AsFloat(k); }};
}
// A whole number written from a text (0 when the text is none; its punctuation, as in a CEP, left out; any
// other character refused naming the key), read back as its text.
template <class F> ChaveEiss inteiro(const char* nome, F campo) {
    return {nome,
            [campo, nome](const N& n, P&) {
                return ValorEiss::integer(json_nota::InteiroDoTexto(
                    campo(const_cast<N&>(n)), QStringLiteral("O campo %1").arg(QLatin1String(nome)), true));
            },
            [campo](N& n, const JsonEiss& o, const char* k, P&) {
                const ValorEiss* v = o.Find(k);
                campo(n) = v && !v->isNull() ? v->asString() : QString();
            }};
}

// clang-format off
#define EISS_CAMPO(expr) [](N & n) -> auto& { return expr; }
// clang-format on

// "Tomador"'s "Documento": its kind, and its number.
const ChavesEiss& chavesDocumentoEiss() {
    static const ChavesEiss k{
        {"Tipo",
         [](const N& n, P&) {
             const TTipoPessoa t = n.Tomador.IdentificacaoTomador.Tipo;
             return ValorEiss::string(QLatin1String(t == TTipoPessoa::tpPF           ? "1"
                                                    : t == TTipoPessoa::tpPJforaPais ? "3"
                                                                                     : "2"));
         },
         [](N& n, const JsonEiss& o, const char* k, P&) {
             const QString t = o.AsString(k);
             if (t != QLatin1String("1") && t != QLatin1String("2") && t != QLatin1String("3"))
                 throw ERUVeNFSeException(
                     QStringLiteral("Tipo de documento do tomador desconhecido: '%1'.").arg(t));
             const bool mesma = n.Tomador.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio;
             n.Tomador.IdentificacaoTomador.Tipo = t == QLatin1String("1")   ? TTipoPessoa::tpPF
                                                   : t == QLatin1String("3") ? TTipoPessoa::tpPJforaPais
                                                   : mesma                   ? TTipoPessoa::tpPJdoMunicipio
                                                                             : TTipoPessoa::tpPJforaMunicipio;
         }},
        texto("Valor", EISS_CAMPO(n.Tomador.IdentificacaoTomador.CpfCnpj)),
    };
    return k;
}

const ChavesEiss& chavesEnderecoEiss() {
    static const ChavesEiss k{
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

// "Tomador", its "Documento" and its "Endereco".
const ChavesEiss& chavesTomadorEiss() {
    static const ChavesEiss k{
        texto("Ccm", EISS_CAMPO(n.Tomador.IdentificacaoTomador.InscricaoMunicipal)),
        {"Documento", {}, {}, &chavesDocumentoEiss},
        texto("Nome", EISS_CAMPO(n.Tomador.RazaoSocial)),
        texto("RgIe", EISS_CAMPO(n.Tomador.IdentificacaoTomador.InscricaoEstadual)),
        texto("Telefone", EISS_CAMPO(n.Tomador.Contato.Telefone)),
        texto("Email", EISS_CAMPO(n.Tomador.Contato.Email)),
        {"Endereco", {}, {}, &chavesEnderecoEiss},
    };
    return k;
}

// "Itens": the service items, replacing the note's on reading.
ChaveEiss itensEiss() {
    return {"Itens", {}, [](N& n, const JsonEiss& o, const char* k, P&) {
                n.Servico.ItemServico.Clear();
                const TRUVeJSONArray* a = o.AsArray(k);
                for (int i = 0; a && i < a->Count(); ++i)
                    if (const JsonEiss* e = a->AsObject(i)) {
                        TItemServicoCollectionItem* it = n.Servico.ItemServico.New();
                        it->Quantidade = e->AsFloat("Quantidade");
                        it->ValorUnitario = e->AsFloat("ValorUnitario");
                        it->Descricao = e->AsString("Descricao");
                        it->ValorTotal = it->Quantidade * it->ValorUnitario;
                    }
            }};
}

// "NotaFiscal", in the city's order.
const ChavesEiss& chavesNotaEiss() {
    static const ChavesEiss k{
        {"MesPrestacao", [](const N& n, P&) { return ValorEiss::integer(dataEiss(n).month()); }},
        {"AnoPrestacao", [](const N& n, P&) { return ValorEiss::integer(dataEiss(n).year()); }},
        texto("CodigoServico", EISS_CAMPO(n.Servico.ItemListaServico)),
        inteiro("CodigoIbgeMunicipioPrestacao", EISS_CAMPO(n.Prestador.Endereco.CodigoMunicipio)),
        // The due date the city receives is the issue date.
        {"Vencimento",
         [](const N& n, P&) { return ValorEiss::string(dataEiss(n).toString(QStringLiteral("dd/MM/yyyy"))); },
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
        {"Tributacao",
         [](const N& n, P& p) { return ValorEiss::string(p.TributacaoToStr(n.Servico.Tributacao)); },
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
        {"Tomador", {}, {}, &chavesTomadorEiss},
        texto("TomadorPais", EISS_CAMPO(n.Tomador.Endereco.xPais)),
        itensEiss(),
    };
    return k;
}

#undef EISS_CAMPO

void escreverEiss(JsonEiss& o, const ChavesEiss& chaves, const N& n, P& p) {
    for (const ChaveEiss& c : chaves) {
        const QString nome = QString::fromLatin1(c.nome);
        if (c.objeto)
            escreverEiss(o.AddObject(nome), c.objeto(), n, p);
        else if (c.escrever)
            o.AddPair(nome, c.escrever(n, p));
        else {
            TRUVeJSONArray& a = o.AddArray(nome);
            for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
                const TItemServicoCollectionItem& it = *n.Servico.ItemServico[i];
                a.AddObject()
                    .AddPair(QStringLiteral("Quantidade"), it.Quantidade)
                    .AddPair(QStringLiteral("ValorUnitario"), it.ValorUnitario)
                    .AddPair(QStringLiteral("Descricao"), it.Descricao);
            }
        }
    }
}

// The keys in the document's order; an object absent reads nothing.
void lerEiss(const JsonEiss& o, const ChavesEiss& chaves, N& n, P& p) {
    for (const ChaveEiss& c : chaves) {
        if (const JsonEiss* f = c.objeto ? o.AsObject(c.nome) : nullptr)
            lerEiss(*f, c.objeto(), n, p);
        else if (c.ler)
            c.ler(n, o, c.nome, p);
    }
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
    const auto j =
        t.startsWith(QLatin1Char('{')) ? json_nota::LerObjeto(t, QStringLiteral("A nota")) : nullptr;
    // The family's document by its keys, not by a word a description may hold.
    const JsonEiss* nota =
        j && !j->Find("DadosNfse") && !j->Find("DadosNota") ? j->AsObject(kRaizEiss) : nullptr;
    if (!nota)
        return TNFSeR_JsonNota::LerXml();
    // Read on a scratch note first: a value that cannot be read leaves the note as it was.
    LerEmRascunho([&] { lerEiss(*nota, chavesNotaEiss(), *NFSe, Provider()); });
    NFSe->tpXML = TtpXML::txmlRPS;
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

void TRUVeNFSeXWebserviceeISS::IncluirCabecalhoHttp() {
    if (FpMetodo == TMetodo::tmGerarToken || !FPHttpClient)
        return;
    IncluirAutorizacaoToken(QStringLiteral("Bearer "));
    auto& h = FPHttpClient->HeaderReq;
    h.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("keep-alive")});
    h.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")});
}

QStringList TRUVeNFSeXWebserviceeISS::SegredosDerivados() const {
    // An empty answer gives no token.
    const QString t = FpMetodo == TMetodo::tmGerarToken ? TokenEmTexto(FPRetorno, false) : QString();
    return t.isEmpty() ? QStringList() : QStringList{t};
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProvidereISS::AjustarPrefixoRps(const QString& ARps) {
    return ARps.endsWith(QLatin1Char(',')) ? ARps : ARps + QLatin1Char(',');
}

bool TRUVeNFSeProvidereISS::LerMensagem(TNFSeWebserviceResponse& R, const QString& t) {
    try {
        const auto j = JsonEiss::Parse(t);
        const QString m = j->AsString("message").trimmed();
        if (!m.isEmpty())
            AdicionarErro(R, QStringLiteral("X999"), m);
        return j->Find("message") != nullptr;
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, true);
        return false;
    }
}

void TRUVeNFSeProvidereISS::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    const auto& g = Owner().Configuracoes().Geral();
    // A new request forgets the token it replaces.
    R.Token.clear();
    R.DataExpiracao = QDateTime();
    JsonEiss o;
    R.ArquivoEnvio = o.AddPair(QStringLiteral("AccessKey"), g.Emitente.WSChaveAcesso)
                         .AddPair(QStringLiteral("Documento"), g.Emitente.CNPJ)
                         .AddPair(QStringLiteral("CodigoCidade"), QString::number(g.CodigoMunicipio()))
                         .ToJSON();
}

void TRUVeNFSeProvidereISS::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.startsWith(QLatin1Char('{')))
        LerMensagem(R, t);
    else if (!t.isEmpty()) {
        // A token answer that is not JSON is the token itself, taken only in a token's form.
        R.Token = TokenEmTexto(t, false);
        // A web page or any text that is no token never becomes a credential.
        if (R.Token.isEmpty())
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("A prefeitura não devolveu um token de acesso válido: %1").arg(t.left(120)));
    }
    proprio::concluirToken(R, "a chave de acesso (WSChaveAcesso) e o CNPJ");
}

void TRUVeNFSeProvidereISS::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The last RPS's "," off.
    QString lote = QStringLiteral("{\"Notas\":[") + P.Xml.left(P.Xml.size() - 1) + QStringLiteral("]}");
    lote.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    R.ArquivoEnvio = QString::fromLatin1(EncodeWin1252(lote).toBase64());
}

void TRUVeNFSeProvidereISS::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    const bool objeto = t.startsWith(QLatin1Char('{'));
    const bool mensagem = objeto && LerMensagem(R, t);
    const QJsonDocument j = QJsonDocument::fromJson(t.toUtf8());
    if (R.Erros().Count() == 0 && t.isEmpty())
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    else if (R.Erros().Count() == 0 && !objeto && !t.startsWith(QLatin1Char('[')))
        // Not JSON (a web server's page): its start shown, never a success.
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("A prefeitura não respondeu em JSON: %1").arg(t.left(300)));
    // The city takes the batch with an empty message or lists the notes received: nothing else says so.
    else if (R.Erros().Count() == 0 && (mensagem || (j.isArray() && !j.array().isEmpty())))
        R.Situacao = QStringLiteral("Recebido");
    else if (R.Erros().Count() == 0)
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("A prefeitura não confirmou o recebimento do lote: %1").arg(t.left(300)));
    R.Sucesso = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
