#include "fiscal/nfse/providers/proprio/nfse_provider_rlz.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_rlz.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace cr = campos::rlz;
namespace grRlz = campos::rlz::Grupo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using No = const TRUVeXmlNode*;

// The city writes "Sim"/"Nao" (or "Não"); the family's codes are read too.
TnfseSimNao simNaoDaCidade(IRUVeNFSeXProvider& p, bool& ok, const QString& s) {
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("Sim"), Qt::CaseInsensitive) == 0) {
        ok = true;
        return TnfseSimNao::snSim;
    }
    if (t.compare(QLatin1String("Nao"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("Não"), Qt::CaseInsensitive) == 0) {
        ok = true;
        return TnfseSimNao::snNao;
    }
    return p.StrToSimNao(ok, t);
}

// A date of the document ("2024-03-05"), the start of that day in the city's zone. Absent or empty: none
// (the document writes a date it lacks as an empty element).
QDateTime dia(No pai, const talvex::dfe::Campo& c, const QTimeZone& zona) {
    const QString t = la::texto(pai, c).trimmed();
    if (t.isEmpty())
        return QDateTime();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data").arg(c.tagTexto(), t));
    return zona.isValid() ? d.startOfDay(zona) : d.startOfDay();
}

} // namespace

// The 2.03 cities: the ABRASF wrapper under "nfse:", the city's web-service namespace else the ABRASF one,
// which also leads every action.
const TTabelaCliente& clienteRLZ203() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
    }};
    return t.Tabela();
}

// --- the "nota" document -----------------------------------------------------------------------------------

// What the "nota" layout leaves to code: the key of the issuer's settings and the city's yes and no.
const leiaute::Ganchos& GanchosRLZ::todos() {
    static const leiaute::Ganchos g = [] {
        using leiaute::Contexto;
        using No_ = const TRUVeXmlNode*;
        leiaute::Ganchos h;
        h.escrito("chave", [](const Contexto& c, GrupoWriter& g, const talvex::dfe::Campo& campo) {
            g.campo(campo, c.escritor->ChaveAcesso);
        });
        h.conversao(
            "simNaoCidade",
            [](const Contexto&, const leiaute::Ref& r) {
                return r.como<TnfseSimNao>() == TnfseSimNao::snSim ? QStringLiteral("Sim")
                                                                   : QStringLiteral("Nao");
            },
            [](const Contexto& c, No_ pai, const talvex::dfe::Campo& campo, const leiaute::Ref& r) {
                IRUVeNFSeXProvider& p = c.provedor;
                r.como<TnfseSimNao>() = la::codigo(
                    pai, campo, [&p](bool& ok, const QString& t) { return simNaoDaCidade(p, ok, t); },
                    r.como<TnfseSimNao>());
            });
        return h;
    }();
    return g;
}

bool TNFSeW_RLZ::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    Document().SetRoot(leiaute::escrever(*this, cr::leiautes::nota, *NFSe, GanchosRLZ::todos()));
    if (NFSe->Servico.ItemServico.Count() > cr::Servico::kMaximo)
        wAlerta(QStringLiteral("#1"), QString::fromLatin1(grRlz::servico), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(cr::Servico::kMaximo));
    return true;
}

bool TNFSeR_RLZ::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        ok = LerXmlNfse(IniciarLeitura());
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

bool TNFSeR_RLZ::LerXmlNfse(No ANode) {
    namespace n = cr::Nota;
    if (!ANode)
        return false;
    TNFSe& x = *NFSe;
    const QTimeZone zona = FusoDaCidade();
    x.Numero = la::texto(ANode, n::numero);
    x.DataEmissao = dia(ANode, n::data, zona);
    x.SeriePrestacao = la::texto(ANode, n::serie);
    x.IdentificacaoRps.Serie = x.SeriePrestacao;
    IRUVeNFSeXProvider& p = Provider();
    const auto simNao = [&p](bool& ok, const QString& s) { return simNaoDaCidade(p, ok, s); };
    x.OptanteSimplesNacional = la::codigo(ANode, n::optantesimples, simNao, x.OptanteSimplesNacional);
    x.OptanteSimplesNacional = la::codigo(ANode, n::optante, simNao, x.OptanteSimplesNacional);
    x.CodigoVerificacao = la::texto(ANode, n::codigoverificacao);
    if (la::texto(ANode, n::situacao) == QLatin1String("Emitida"))
        x.SituacaoNfse = TStatusNFSe::snNormal;
    x.Link = la::semAmp(la::texto(ANode, n::url));
    // What this program writes under "nota" reads back where it stands.
    TIdentificacao& id = x.Prestador.IdentificacaoPrestador;
    if (la::filho(ANode, n::cpfcnpj.tag))
        id.CpfCnpj = la::texto(ANode, n::cpfcnpj);
    if (la::filho(ANode, n::inscricao.tag))
        id.InscricaoMunicipal = la::texto(ANode, n::inscricao);
    if (la::filho(ANode, n::cep.tag))
        x.Prestador.Endereco.CEP = la::texto(ANode, n::cep);
    x.Vencimento = dia(ANode, n::vencimento, zona);
    TValores& v = x.Servico.Valores;
    const auto decimal = [&ANode](const talvex::dfe::Campo& c, const DecimalExato& atual) {
        return la::filho(ANode, c.tag) ? la::decimal(ANode, c) : atual;
    };
    v.ValorPis = decimal(n::pis, v.ValorPis);
    v.ValorCsll = decimal(n::csll, v.ValorCsll);
    v.ValorCofins = decimal(n::cofins, v.ValorCofins);
    v.ValorIr = decimal(n::irff, v.ValorIr);
    v.Aliquota = decimal(n::aliquota, v.Aliquota);
    x.OutrasInformacoes = SemQuebras(la::texto(ANode, n::texto));
    LerServicos(ANode);
    if (const No g = la::filho(ANode, grRlz::prestador))
        LerPessoa(g, x.Prestador.Endereco, x.Prestador.RazaoSocial, id.InscricaoMunicipal, id.CpfCnpj);
    if (const No g = la::filho(ANode, grRlz::tomador)) {
        TDadosTomador& t = x.Tomador;
        LerPessoa(g, t.Endereco, t.RazaoSocial, t.IdentificacaoTomador.InscricaoMunicipal,
                  t.IdentificacaoTomador.CpfCnpj);
        namespace pp = cr::Pessoa;
        t.NomeFantasia = la::texto(g, pp::nomefantasia);
        t.IdentificacaoTomador.InscricaoEstadual = la::texto(g, pp::rgie);
        t.Contato.Email = la::texto(g, pp::email);
        t.Contato.DDD = la::texto(g, pp::ddd);
        t.Contato.Telefone = la::texto(g, pp::fone);
    }
    return true;
}

void TNFSeR_RLZ::LerServicos(No ANode) {
    namespace s = cr::Servico;
    const No lista = la::filho(ANode, grRlz::servicos);
    if (!lista)
        return;
    for (No si : talvex::dfe::filhosQualquerNs(lista, QString::fromLatin1(grRlz::servico))) {
        TItemServicoCollectionItem& it = *NFSe->Servico.ItemServico.New();
        it.Quantidade = la::decimal(si, s::quantidade.comTipo(TRUVeTipoCampo::tcDe6, 18));
        it.Descricao = SemQuebras(la::texto(si, s::atividade));
        it.ValorUnitario = la::decimal(si, s::valor);
        it.DescontoIncondicionado = la::decimal(si, s::deducao);
        it.Aliquota = la::decimal(si, s::aliquota);
        it.ValorINSS = la::decimal(si, s::inss);
        it.ValorTotal = la::decimal(si, s::total);
        it.ItemListaServico = la::texto(si, s::codigoservico);
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
    }
}

void TNFSeR_RLZ::LerPessoa(No g, TEndereco& e, QString& razao, QString& inscricao, QString& cpfCnpj) {
    namespace p = cr::Pessoa;
    e.Endereco = la::texto(g, p::endereco);
    e.Numero = la::texto(g, p::numero);
    e.Complemento = la::texto(g, p::complemento);
    e.Bairro = la::texto(g, p::bairro);
    e.CEP = la::texto(g, p::cep);
    e.UF = la::texto(g, p::uf);
    // The city's code when "cidade" is a number; its name otherwise (the name this program writes there).
    const QString cidade = la::texto(g, p::cidade);
    bool numero = false;
    const int codigo = cidade.toInt(&numero);
    if (numero && codigo > 0) {
        e.CodigoMunicipio = cidade;
        QString uf;
        BuscarUFNomeMunicipio(codigo, uf, e.xMunicipio);
        if (e.UF.isEmpty())
            e.UF = uf;
    } else {
        e.CodigoMunicipio.clear();
        e.xMunicipio = cidade;
    }
    razao = la::texto(g, p::nome);
    inscricao = la::texto(g, p::inscricao);
    cpfCnpj = la::texto(g, p::cpfcnpj);
}

namespace providers {

// --- the own layout ----------------------------------------------------------------------------------------

void TRUVeNFSeProviderRLZ::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    const bool assinar = ConfigAssinar.Rps || ConfigAssinar.RpsGerarNFSe;
    const auto semQuebras = [this](const QString& x) { return TrocarQuebradeLinha(x, QString()); };
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i)
        mensagem += RpsDaMensagem(*notas[i], assinar, QString(), semQuebras);
    R.ArquivoEnvio = semQuebras(mensagem);
}

No TRUVeNFSeProviderRLZ::DocumentoRpc(TNFSeWebserviceResponse& R, No raiz) {
    if (raiz->LocalName() != QLatin1String(grRlz::retorno))
        return raiz;
    for (const auto& c : raiz->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return c.get();
    const QString texto = raiz->Content().trimmed();
    if (texto.isEmpty())
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    else
        AdicionarErro(R, QStringLiteral("E9999"), texto);
    return nullptr;
}

void TRUVeNFSeProviderRLZ::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    respostaPropria::Ganchos g;
    g.raiz = [&R](No raiz) { return DocumentoRpc(R, raiz); };
    LerRespostaPropria(R, cr::respostas::emite, g);
}

void TRUVeNFSeProviderRLZ::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const QDateTime inicio = R.InfConsultaNFSe().DataInicial;
    if (!inicio.isValid() || inicio.date().year() < 1900) {
        AdicionarErro(
            R, QStringLiteral("X108"),
            QStringLiteral("Data Inicial não informada. Informe a Data Inicial do mês a consultar."));
        return;
    }
    pedido::Ganchos g;
    g.valor("ano", [&inicio](const pedido::Fonte&) {
         return QString::number(inicio.date().year());
     }).valor("mes", [&inicio](const pedido::Fonte&) { return QString::number(inicio.date().month()); });
    // As the city's writer writes it: an empty element short.
    R.ArquivoEnvio = pedido::escrever(cr::pedidos::consultaMes, pedido::Fonte(R, *this), g, pedido::curta());
}

void TRUVeNFSeProviderRLZ::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    respostaPropria::Ganchos g;
    // The list: the document itself, or its "notas".
    g.raiz = [&R](No raiz) -> No {
        raiz = DocumentoRpc(R, raiz);
        if (!raiz || raiz->LocalName() == QLatin1String(grRlz::notas))
            return raiz;
        if (const No lista = la::filho(raiz, grRlz::notas))
            return lista;
        AdicionarErro(R, QStringLiteral("X202"), QStringLiteral("Lista de NFSe não encontrada! (notas)"));
        return nullptr;
    };
    LerRespostaPropria(R, cr::respostas::consulta, g);
}

} // namespace providers

} // namespace talvex::nfse
