#include "fiscal/nfse/providers/proprio/nfse_provider_infisc.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_infisc.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <algorithm>

// The state's abbreviation of an IBGE code (fiscal/dfe/conversao_legada.h, whose PIS code names clash with
// the NFS-e ones a unity batch has in scope before this file).
namespace RUVeDFeConversao {
QString CodigoParaUF(int codigo);
}

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace infla = leitura_abrasf;
namespace cinf = campos::infisc;
namespace grInf = campos::infisc::Grupo;
using NoInfisc = const TRUVeXmlNode*;

// Trimmed, then "0" in front up to n characters, or only the first n of a longer text.
QString zerosInfisc(const QString& texto, int n) {
    const QString t = texto.trimmed();
    return t.size() >= n ? t.left(n) : QString(n - t.size(), QLatin1Char('0')) + t;
}

// The IBGE code of a state's abbreviation, exact case; -1 for anything else.
int codigoUFInfisc(const QString& uf) {
    for (int c = 11; c <= 53; ++c)
        if (!uf.isEmpty() && RUVeDFeConversao::CodigoParaUF(c) == uf)
            return c;
    return -1;
}

// The note's "infNFSe" in a document: that of the root's "NFS-e" child or of the root being the document
// ("NFS-e", or an answer's "NFSe"), a document without one the note itself; else the root's own.
NoInfisc notaInfisc(NoInfisc raiz) {
    NoInfisc doc = infla::filho(raiz, grInf::NFSe);
    if (!doc && (raiz->LocalName() == QLatin1String(grInf::NFSe) ||
                 raiz->LocalName() == QLatin1String(cinf::Retorno::NFSe)))
        doc = raiz;
    if (!doc)
        return infla::filho(raiz, grInf::infNFSe);
    const NoInfisc inf = infla::filho(doc, grInf::infNFSe);
    return inf ? inf : doc;
}

// The note elements of an answer: the root's "NFS-e" children, else its "NFSe" ones.
std::vector<NoInfisc> notasDaRespostaInfisc(NoInfisc raiz) {
    std::vector<NoInfisc> r = talvex::dfe::filhosQualquerNs(raiz, QString::fromLatin1(grInf::NFSe));
    if (r.empty())
        r = talvex::dfe::filhosQualquerNs(raiz, QString::fromLatin1(cinf::Retorno::NFSe));
    return r;
}

} // namespace

// The names of the groups written and read through their trees (campos_infisc.campos).
const leiaute::Ganchos& TNFSeW_Infisc::Ganchos() {
    static const leiaute::Ganchos g = [] {
        using leiaute::Contexto;
        using Item = TItemServicoCollectionItem;
        leiaute::Ganchos h;
        const auto v101 = [](const Contexto& c) {
            return static_cast<const TNFSeW_Infisc*>(c.escritor)->v101();
        };
        h.condicao("v101", v101)
            .condicao("enderecoTomador",
                      [](const Contexto& c) { return !c.nota.Tomador.Endereco.Endereco.isEmpty(); })
            .condicao("praca", [v101](const Contexto& c) {
                return !v101(c) && c.nota.Servico.MunicipioIncidencia != 0;
            });
        h.condicao("v100", [v101](const Contexto& c) { return !v101(c); })
            .codigos<TnfseNaturezaOperacao>("natureza", NaturezaOperacaoToStr, StrToNaturezaOperacao)
            .par<TnfseSimNao>("ambiente", TnfseSimNao::snSim, "1", TnfseSimNao::snNao, "2")
            .par<TEmpreitadaGlobal>("empreitada", TEmpreitadaGlobal::EgConstrucaoCivil, "1",
                                    TEmpreitadaGlobal::EgOutros, "2")
            .escritoTexto("tipoEmissao",
                          [](const Contexto& c) { return TipoEmissaoToStr(c.nota.TipoEmissao); })
            .escritoTexto("canhoto", [](const Contexto& c) { return CanhotoToStr(c.nota.Canhoto); })
            .dataEm("diaSoEscrito", "yyyy-MM-dd", false)
            .dataEm("horaSoEscrita", "hh:mm", false);
        // The day of emission (its first ten characters) is the competence too; the time (a one-digit hour,
        // with or without its seconds) joins it, one that is no time named, never read as midnight.
        h.lido("emissao",
               leiaute::diaEHoraLocal(
                   [](const Contexto& c) -> QDateTime& { return c.nota.DataEmissao; }, cinf::Id::hEmi,
                   {.dias = {QStringLiteral("yyyy-MM-dd")},
                    .horas = {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm")},
                    .diaAte = 10,
                    .dia = [](const Contexto& c) -> QDateTime& { return c.nota.Competencia; }}))
            // Written from the RPS's state; read, the note's own.
            .codigoEscrito<TStatusRPS>(
                "canceladaRps",
                +[](TStatusRPS s) { return QString::fromLatin1(s == TStatusRPS::srCancelado ? "S" : "N"); })
            .par<TStatusNFSe>("cancelada", TStatusNFSe::snCancelado, "S", TStatusNFSe::snNormal, "N")
            // Read, the verification code is the note's numeric code.
            .lido("codigoVerificacao",
                  [](const Contexto& c, const TRUVeXmlNode*, const Campo&) {
                      c.nota.CodigoVerificacao = QString::number(c.nota.cNFSe);
                      c.nota.infNFSe.ID = onlyDigits(c.nota.CodigoVerificacao);
                  })
            // Read, a withheld amount makes the ISS withheld.
            .lido("issRetidoLido", [](const Contexto& c, const TRUVeXmlNode*, const Campo&) {
                TValores& v = c.nota.Servico.Valores;
                if (v.ValorIssRetido > 0)
                    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
            });
        h.condicao("retencoes", [](const Contexto& c) {
            const TValores& v = c.nota.Servico.Valores;
            return v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > 0;
        });
        // The description of each of the note's withholdings above zero, in 1.00.
        const std::pair<const char*, DecimalExato TValores::*> naNota[] = {
            {"retIr100", &TValores::ValorIr},
            {"retPis100", &TValores::ValorPis},
            {"retCofins100", &TValores::ValorCofins},
            {"retCsll100", &TValores::ValorCsll},
            {"retInss100", &TValores::ValorInss}};
        for (const auto& [nome, m] : naNota)
            h.condicao(nome,
                       [m, v101](const Contexto& c) { return c.nota.Servico.Valores.*m > 0 && !v101(c); });
        // The issuer's regime by its table; absent (or empty), a Simples Nacional issuer, as the layout's
        // default; a code the layout does not have told, the regime kept.
        h.tabelaDaNota<TnfseRegimeEspecialTributacao>("regime", cinf::tributacao::codigos::regime);
        // The taker's "CPF" or "CNPJ" by the document's size.
        const auto cpf = [](const Contexto& c) {
            return c.nota.Tomador.IdentificacaoTomador.CpfCnpj.size() == 11;
        };
        h.condicao("cpfTomador", cpf).condicao("cnpjTomador", [cpf](const Contexto& c) { return !cpf(c); });
        // The city of the taxation as "name-UF"; one the table does not know leaves the element empty, with
        // the writer's alert.
        h.escritoTexto("pracaPagamento", [](const Contexto& c) {
            QString uf, nome;
            c.escritor->BuscarUFNomeMunicipio(c.nota.Servico.MunicipioIncidencia, uf, nome);
            return nome.isEmpty() ? QString() : nome + QLatin1Char('-') + uf;
        });
        h.lido("cidadePrestador", leiaute::cidadeDoCodigo([](const Contexto& c) -> TEndereco& {
                   return c.nota.Prestador.Endereco;
               }))
            .lido("cidadeTomador", leiaute::cidadeDoCodigo([](const Contexto& c) -> TEndereco& {
                      return c.nota.Tomador.Endereco;
                  }));
        // The groups the note has.
        const auto tem = [&h](const char* nome, bool (*f)(const TNFSe&)) {
            h.condicao(nome, [f](const Contexto& c) { return f(c.nota); });
        };
        tem("obra", [](const TNFSe& x) { return !x.ConstrucaoCivil.Endereco.Endereco.isEmpty(); });
        tem("transportadora", [](const TNFSe& x) { return !x.Transportadora.xCpfCnpjTrans.isEmpty(); });
        tem("ibscbs", [](const TNFSe& x) {
            const TIBSCBSDPS& ibs = x.IBSCBS;
            return !ibs.dest.xNome.isEmpty() || !ibs.cIndOp.isEmpty() || !ibs.imovel.cCIB.isEmpty() ||
                   !ibs.imovel.ender.CEP.isEmpty() || !ibs.imovel.ender.endExt.cEndPost.isEmpty();
        });
        h.condicao("despesas", [v101](const Contexto& c) { return v101(c) && c.nota.Despesa.Count() > 0; })
            .condicao("faturas",
                      [v101](const Contexto& c) {
                          return v101(c) && c.nota.CondicaoPagamento.Parcelas.Count() > 0;
                      })
            .condicao("cobranca",
                      [v101](const Contexto& c) {
                          return !v101(c) && c.nota.CondicaoPagamento.Parcelas.Count() > 0;
                      })
            .condicao("observacoes", [v101](const Contexto& c) {
                return !v101(c) && !c.nota.OutrasInformacoes.trimmed().isEmpty();
            });
        // An item's withholdings above zero in one of the layouts.
        const auto item = [](const Contexto& c) -> const Item& { return c.elemento<Item>(); };
        const struct {
            const char* nome;
            DecimalExato Item::*valor;
            int versao;
        } retidos[] = {{"inss101", &Item::ValorINSS, 101},     {"irrf100", &Item::ValorIRRF, 100},
                       {"irrf101", &Item::ValorIRRF, 101},     {"cofins100", &Item::ValorCOFINS, 100},
                       {"cofins101", &Item::ValorCOFINS, 101}, {"csll100", &Item::ValorCSLL, 100},
                       {"csll101", &Item::ValorCSLL, 101},     {"pis100", &Item::ValorPIS, 100},
                       {"pis101", &Item::ValorPIS, 101}};
        for (const auto& r : retidos)
            h.condicao(r.nome, [r, v101, item](const Contexto& c) {
                return item(c).*r.valor > 0 && v101(c) == (r.versao == 101);
            });
        h.condicao("pisCofins101", [v101, item](const Contexto& c) {
            return v101(c) && (item(c).ValorPIS > 0 || item(c).ValorCOFINS > 0);
        });
        // The freight code, read strictly; an empty element leaves the note's.
        h.codigos<TnfseFrete>("frete", FreteToStr, StrToFrete, true);
        // The description with the item's class; read, after its code.
        h.conversao(
            "descricaoItem",
            [item](const Contexto& c, const leiaute::Ref& r) {
                const Item& it = item(c);
                return it.ItemListaServico.isEmpty() ? r.texto()
                                                     : r.texto() + QStringLiteral(" (Class.: ") +
                                                           it.ItemListaServico + QLatin1Char(')');
            },
            [item](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo, const leiaute::Ref& r) {
                r.texto() = item(c).CodServ + QStringLiteral(" - ") + infla::texto(pai, campo);
            });
        h.grupo(
            "ibscbs",
            [](const Contexto& c, const QString&) { return c.escritor->GerarIBSCBS(c.nota.IBSCBS); },
            [](const Contexto& c, const TRUVeXmlNode* no) { c.leitor->LerIBSCBS(no, c.nota.IBSCBS); });
        // The provider's group through its own tree, named "prest" in 1.01.
        h.grupo(
            "prestador",
            [v101](const Contexto& c, const QString&) {
                auto no = leiaute::escrever(*c.escritor, cinf::leiautes::prestador, c.nota,
                                            TNFSeW_Infisc::Ganchos());
                if (v101(c))
                    no->SetName(QString::fromLatin1(grInf::prest));
                return no;
            },
            [](const Contexto& c, const TRUVeXmlNode* no) {
                if (no)
                    leiaute::ler(*c.leitor, no, cinf::leiautes::prestador, c.nota, TNFSeW_Infisc::Ganchos());
            });
        // The remarks: 1.00 their first piece (read as it is); 1.01 in pieces the layout's size takes,
        // joined in order (a piece may end in a blank).
        h.conversao(
            "primeiroPedaco",
            [](const Contexto&, const leiaute::Ref& r) { return r.texto().left(cinf::Adic::kPedaco); },
            leiaute::conversoesComuns().conversaoDe("presente")->ler);
        h.pedacosPorPalavra(
            "pedacos", [](const Contexto& c) -> QString& { return c.nota.OutrasInformacoes; },
            cinf::Adic::kPedaco);
        // "1" or "0"; absent, the note keeps its flag.
        h.par<TnfseSimNao>("umZero", TnfseSimNao::snSim, "1", TnfseSimNao::snNao, "0");
        return h;
    }();
    return g;
}

// --- the writer --------------------------------------------------------------------------------------------

bool TNFSeW_Infisc::GerarXml() {
    leiaute::iniciarEscrita(*this);
    TNFSe& x = *NFSe;
    x.InfID.ID = x.Numero;
    x.refNF = MontarRefNF();
    std::unique_ptr<TRUVeXmlNode> inf = leiaute::escrever(*this, cinf::leiautes::nota, x, Ganchos());
    inf->SetAttribute(QStringLiteral("versao"), Provider().GetConfigWebServices().VersaoDados);
    GrupoWriter raiz(*this, QString::fromLatin1(grInf::NFSe));
    raiz.anexar(std::move(inf));
    Document().SetRoot(raiz.fechar());
    return true;
}

QString TNFSeW_Infisc::MontarRefNF() const {
    const TNFSe& x = *NFSe;
    return QString::number(codigoUFInfisc(x.Prestador.Endereco.UF)) +
           zerosInfisc(onlyDigits(x.Prestador.IdentificacaoPrestador.CpfCnpj), 14) + x.ModeloNFSe +
           zerosInfisc(x.SeriePrestacao.toUpper(), 3) + zerosInfisc(x.Numero, 9) +
           zerosInfisc(QString::number(x.cNFSe), 9);
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Infisc::LerXml() {
    return LerPeloTipo(
        [this](NoInfisc) { return Arquivo.contains("NFS-e") ? TtpXML::txmlNFSe : TtpXML::txmlRPS; },
        [this](NoInfisc raiz) { return LerXmlNfse(raiz); });
}

bool TNFSeR_Infisc::LerXmlNfse(NoInfisc ANode) {
    // The document itself, or the note inside an answer's root.
    const NoInfisc no = notaInfisc(ANode);
    if (!no)
        return true;
    leiaute::ler(*this, no, cinf::leiautes::nota, *NFSe, TNFSeW_Infisc::Ganchos());
    LerCampoLink();
    return true;
}

namespace providers {

QString TRUVeNFSeProviderInfisc::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression nota(
        QStringLiteral("<(?:[\\w.-]+:)?NFS-e(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?NFS-e\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = nota.match(ARps);
    return m.hasMatch() ? QStringLiteral("<NFS-e>") + m.captured(1) + QStringLiteral("</NFS-e>") : ARps;
}

QString TRUVeNFSeProviderInfisc::Mensagem(TNFSeWebserviceResponse& R, const pedido::Pedido& APedido,
                                          const pedido::Fonte& AFonte) {
    if (onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ).isEmpty()) {
        AdicionarErro(R, QStringLiteral("X130"), QStringLiteral("Emitente.CNPJ não informado."));
        return QString();
    }
    // The city's namespace on the message, as the request element that carries it declares it.
    const TConfigWebServices& w = ConfigWebServices;
    const bool producao = Owner().Configuracoes().WebServices().AmbienteCodigo() == 1;
    pedido::Moldura m;
    m.raiz = {{w.AtribVerLote, w.VersaoAtrib}};
    for (const TDeclaracaoXml& d :
         pedido::espacoDeNomes(producao ? w.Producao().NameSpace : w.Homologacao().NameSpace))
        m.raiz.push_back(d);
    // The range's values and which of them the layout takes.
    const auto faixa = [](const pedido::Fonte& f) -> const TInfConsultaNFSe& {
        return f.resposta<TNFSeConsultaNFSeResponse>().InfConsultaNFSe();
    };
    const auto ambos = [faixa](const pedido::Fonte& f) {
        return !faixa(f).NumeroIniNFSe.trimmed().isEmpty() && !faixa(f).NumeroFinNFSe.trimmed().isEmpty();
    };
    const bool v101 = FVersaoLayout == TVersaoNFSe::ve101;
    pedido::Ganchos g;
    g.valor(
         "dhTrans",
         [this](const pedido::Fonte&) { return FRelogio().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); })
        .condicao("numeros", [=](const pedido::Fonte& f) { return v101 || ambos(f); })
        .condicao("datas", [=](const pedido::Fonte& f) { return v101 || !ambos(f); });
    return pedido::escrever(APedido, AFonte, g, m);
}

void TRUVeNFSeProviderInfisc::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const TConfigWebServices& w = ConfigWebServices;
    P.Versao = QLatin1Char(' ') + w.AtribVerLote + QStringLiteral("=\"") + w.VersaoAtrib + QLatin1Char('"');
    R.ArquivoEnvio = Mensagem(R, cinf::pedidos::lote, pedido::Fonte(R, *this, &P));
}

bool TRUVeNFSeProviderInfisc::DoServico(TNFSeWebserviceResponse& R, const TRUVeXmlNode* ARaiz) {
    // The service's answer element, or one holding what its answers hold: an HTML page or another
    // service's document is none.
    bool doServico = false;
    namespace r = cinf::Retorno;
    for (const char* nome :
         {r::confirmaLote, r::resultadoLote, r::resPedidoLoteNFSe, r::resPedidoNFSe, r::resCancelaNFSe})
        doServico = doServico || ARaiz->LocalName() == QLatin1String(nome);
    for (const char* filho :
         {r::sit.tag, r::motivos, r::mot.tag, r::cLote.tag, r::nProt.tag, grInf::NFSe, r::NFSe})
        doServico = doServico || infla::filho(ARaiz, filho);
    if (!doServico)
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: a resposta da prefeitura não é do serviço de NFS-e (nem "
                           "situação, nem motivos, nem notas); confira o endereço configurado e "
                           "tente de novo."));
    return doServico;
}

respostaPropria::Ganchos TRUVeNFSeProviderInfisc::GanchosResposta(TNFSeWebserviceResponse& R) {
    respostaPropria::Ganchos g;
    g.raiz = [this, &R](const TRUVeXmlNode* raiz) { return DoServico(R, raiz) ? raiz : nullptr; };
    return g;
}

void TRUVeNFSeProviderInfisc::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRespostaPropria(R, cinf::respostas::lote, GanchosResposta(R));
}

void TRUVeNFSeProviderInfisc::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (pedido::falta(R, {{R.NumeroLote, "X111", "Número do Lote não informado."}}))
        return;
    R.ArquivoEnvio = Mensagem(R, cinf::pedidos::statusLote, pedido::Fonte(R, *this));
}

void TRUVeNFSeProviderInfisc::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    respostaPropria::Ganchos g = GanchosResposta(R);
    // Each note's messages follow its own situation; without notes, the answer's.
    g.nota = [&R](TNFSeWebserviceResponse& r, TNFSeResumoCollectionItem& s, const TRUVeXmlNode* n) {
        R.idNota = s.ChaveDFe;
        r.Situacao = s.Situacao;
        respostaPropria::lerMensagens(r, n, cinf::respostas::motivos);
    };
    g.mensagens = [](TNFSeWebserviceResponse& r, const TRUVeXmlNode* raiz) {
        if (notasDaRespostaInfisc(raiz).empty())
            respostaPropria::lerMensagens(r, raiz, cinf::respostas::motivos);
    };
    LerRespostaPropria(R, cinf::respostas::statusLote, g);
}

void TRUVeNFSeProviderInfisc::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    const bool inicial = !i.NumeroIniNFSe.trimmed().isEmpty(), final_ = !i.NumeroFinNFSe.trimmed().isEmpty();
    const bool datas = i.DataInicial.isValid() || i.DataFinal.isValid();
    // Nothing of the range the layout takes.
    if (FVersaoLayout == TVersaoNFSe::ve101 ? !inicial && !final_ && !datas
                                            : !(inicial && final_) && !datas) {
        if (!inicial)
            AdicionarErro(R, QStringLiteral("X105"), QStringLiteral("Número Inicial da NFSe não informado."));
        else
            AdicionarErro(R, QStringLiteral("X106"), QStringLiteral("Número Final da NFSe não informado."));
        return;
    }
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio = Mensagem(R, cinf::pedidos::faixa, pedido::Fonte(R, *this));
}

void TRUVeNFSeProviderInfisc::PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    if (pedido::falta(R, {{R.InfConsultaNFSe().ChaveNFSe, "X118", "Chave da NFSe não informada."}}))
        return;
    R.Metodo = TMetodo::tmConsultarNFSePorChave;
    R.ArquivoEnvio = Mensagem(R, cinf::pedidos::chave, pedido::Fonte(R, *this));
}

void TRUVeNFSeProviderInfisc::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.ChaveNFSe, "X118", "Chave da NFSe não informada."},
                          {c.CodCancelamento, "X109", "Código de Cancelamento não informado."}}))
        return;
    R.ArquivoEnvio = Mensagem(R, cinf::pedidos::cancelamento, pedido::Fonte(R, *this));
}

void TRUVeNFSeProviderInfisc::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (LerRespostaPropria(R, cinf::respostas::cancelamento, GanchosResposta(R)) &&
        R.Situacao == QLatin1String("100"))
        R.DescSituacao = QStringLiteral("NFS-e Cancelada");
}

} // namespace providers

} // namespace talvex::nfse
