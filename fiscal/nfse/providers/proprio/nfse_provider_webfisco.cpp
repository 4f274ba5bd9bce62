#include "fiscal/nfse/providers/proprio/nfse_provider_webfisco.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_webfisco.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace talvex::nfse {

namespace {

namespace cwf = campos::webfisco;

QString cnpjWebFisco(const QString& s) {
    const QString d = talvex::text::onlyLettersAndDigits(s).rightJustified(14, QLatin1Char('0'));
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString cpfCnpjWebFisco(const QString& s) {
    const QString d = talvex::text::onlyLettersAndDigits(s);
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (d.size() == 14)
        return cnpjWebFisco(d);
    return s;
}

QString diaWebFisco(const QDateTime& d) {
    return d.isValid() && d.date().year() > 1900 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The taker's location: "BR", "EXTERIOR" or "NAOINFORMADO".
QString localWebFisco(const QString& xPais) {
    const QString p = xPais.trimmed().toUpper();
    if (p.isEmpty())
        return QStringLiteral("NAOINFORMADO");
    if (p == QLatin1String("BR") || p == QLatin1String("BRASIL") || p == QLatin1String("BRAZIL"))
        return QStringLiteral("BR");
    return QStringLiteral("EXTERIOR");
}

QString siglaWebFisco(const QString& xPais) {
    const QString p = xPais.trimmed().toUpper();
    return p.size() == 2 ? p : QString();
}

// The answer's elements stand side by side under "item" (kept around them) or inside one element of their
// own.
No raizWebFisco(No raiz) {
    std::vector<No> filhos;
    for (int i = 0; i < raiz->Childrens().Count(); ++i)
        if (raiz->Childrens()[i]->NodeType() == TRUVeXmlNodeType::ntElement)
            filhos.push_back(raiz->Childrens()[i]);
    if (filhos.size() == 1 && !la::filho(raiz, cwf::okk.tag))
        raiz = filhos.front();
    return raiz;
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

namespace {

// The taker's location and what follows from it.
QString localDoTomador(const Contexto& c) {
    return localWebFisco(c.nota.Tomador.Endereco.xPais);
}
QString nifDoTomador(const Contexto& c) {
    return c.nota.Tomador.IdentificacaoTomador.Nif.trimmed();
}
// Abroad: "1" with the taker's NIF, "0" without one; in Brazil nothing.
QString nifInformado(const Contexto& c) {
    if (localDoTomador(c) != QLatin1String("EXTERIOR"))
        return QString();
    return nifDoTomador(c).isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
}
QString cstDaNota(const Contexto& c) {
    const QString cst = CSTPisToStr(c.nota.Servico.Valores.CSTPis).trimmed();
    return cst.isEmpty() ? QStringLiteral("00") : cst;
}
bool simplesNacional(const Contexto& c) {
    return c.nota.OptanteSimplesNacional == TnfseSimNao::snSim;
}
// A code or a number the model keeps as a whole number (an enumeration's ordinal too).
int inteiroDe(const Ref& r) {
    return *static_cast<const int*>(r.p);
}
QString digitosDe(int n, int casas) {
    return QString::number(n).rightJustified(casas, QLatin1Char('0'));
}

// A conversion only written: the RPS is read back by its own tree.
void escrita(leiaute::Ganchos& h, const char* nome, std::function<QString(const Ref&)> e) {
    h.conversao(nome, leiaute::Ganchos::Escrita([e](const Contexto&, const Ref& r) { return e(r); }),
                [](const Contexto&, No, const Campo&, const Ref&) {});
}

// A code the model keeps as an enumeration's ordinal, written through e and read back strictly as a whole
// number: any other text refused naming its element, never read as zero.
void ordinal(leiaute::Ganchos& h, const char* nome, std::function<QString(const Ref&)> e) {
    h.conversao(nome, leiaute::Ganchos::Escrita([e](const Contexto&, const Ref& r) { return e(r); }),
                [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                    int& v = *static_cast<int*>(r.p);
                    v = leiaute::inteiroLido(c, pai, f, v);
                });
}

// The foreign-trade codes of layout 1.01: the national tables' codes, empty when not set.
void comercioExterior101(leiaute::Ganchos& h) {
    escrita(h, "modoPrestacao", [](const Ref& r) { return mdPrestacaoToStr(r.como<TmdPrestacao>()); });
    escrita(h, "vinculo", [](const Ref& r) {
        const QString v = vincPrestToStr(r.como<TvincPrest>());
        return v == QLatin1String("9") ? QString() : v;
    });
    escrita(h, "moeda",
            [](const Ref& r) { return inteiroDe(r) >= 1 ? digitosDe(inteiroDe(r), 3) : QString(); });
    escrita(h, "mecanismoPrestador", [](const Ref& r) {
        return r.como<TmecAFComexP>() != TmecAFComexP::mapsDesconhecido ? digitosDe(inteiroDe(r), 2)
                                                                        : QString();
    });
    escrita(h, "mecanismoTomador", [](const Ref& r) {
        return r.como<TmecAFComexT>() != TmecAFComexT::matsDesconhecido ? digitosDe(inteiroDe(r), 2)
                                                                        : QString();
    });
    escrita(h, "movimentacao", [](const Ref& r) {
        return r.como<TMovTempBens>() != TMovTempBens::mtDesconhecido ? QString::number(inteiroDe(r))
                                                                      : QString();
    });
    escrita(h, "mdic",
            [](const Ref& r) { return inteiroDe(r) < 2 ? QString::number(inteiroDe(r)) : QString(); });
}

} // namespace

const leiaute::Ganchos& TNFSeW_WebFisco::Ganchos() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        const auto producao = [](const Contexto& c) {
            return c.escritor->Ambiente == TRUVeTipoAmbiente::taProducao;
        };
        h.condicao("producao", producao)
            .condicao("brasil", [](const Contexto& c) { return localDoTomador(c) == QLatin1String("BR"); })
            .condicao("exterior",
                      [](const Contexto& c) { return localDoTomador(c) == QLatin1String("EXTERIOR"); })
            .condicao("semNif", [](const Contexto& c) { return nifInformado(c) == QLatin1String("0"); })
            .condicao("simples", simplesNacional)
            .condicao("naoSimples", [](const Contexto& c) { return !simplesNacional(c); })
            .condicao("comPis", [](const Contexto& c) { return cstDaNota(c) != QLatin1String("00"); })
            .condicao("comObra", [](const Contexto& c) { return c.nota.ConstrucaoCivil.infobrasopcao >= 1; })
            .condicao("vencimento", [](const Contexto& c) {
                const QDateTime& d = c.elemento<TParcelasCollectionItem>().DataVencimento;
                return d.isValid() && d.date().year() > 1900;
            });
        h.escritoTexto("usuario", [](const Contexto& c) { return c.escritor->Usuario; })
            .escritoTexto("prefeitura",
                          [producao](const Contexto& c) {
                              return producao(c) ? cnpjWebFisco(c.escritor->CNPJPrefeitura)
                                                 : QStringLiteral("00.000.000/0000-00");
                          })
            .escritoTexto("documentoTomador",
                          [](const Contexto& c) {
                              if (localDoTomador(c) == QLatin1String("BR"))
                                  return cpfCnpjWebFisco(c.nota.Tomador.IdentificacaoTomador.CpfCnpj);
                              return nifInformado(c) == QLatin1String("1") ? nifDoTomador(c) : QString();
                          })
            .escritoTexto("local", localDoTomador)
            .escritoTexto("nifinf", nifInformado)
            .escritoTexto("localServico",
                          [](const Contexto& c) {
                              const TNFSe& x = c.nota;
                              return x.Prestador.Endereco.CodigoMunicipio ==
                                             QString::number(x.Servico.MunicipioIncidencia)
                                         ? QStringLiteral("0000")
                                         : x.Servico.CodigoMunicipio;
                          })
            // The ISS the issuer pays itself, and the net amount: what the note derives, no member holds.
            .escritoValor("issRecolhido",
                          [](const Contexto& c) {
                              const TValores& v = c.nota.Servico.Valores;
                              return QVariant::fromValue(DecimalExato(v.ValorIss - v.ValorIssRetido));
                          })
            .escritoValor("liquido", [](const Contexto& c) {
                const TValores& v = c.nota.Servico.Valores;
                return QVariant::fromValue(DecimalExato(v.ValorServicos - v.DescontoIncondicionado -
                                                        v.DescontoCondicionado - v.OutrosDescontos -
                                                        v.ValorIssRetido));
            });
        // Read: the city's note's net value, the services', and its emission: its date (yyyy-mm-dd or
        // yyyy/mm/dd) and, in nfehora beside it, its time (hh:mm:ss or hh:mm) on the workstation's clock; a
        // time that cannot be read is an alert, the day then read at midnight.
        h.lido("emissaoDaCidade",
               leiaute::diaEHoraLocal([](const Contexto& c) -> QDateTime& { return c.nota.DataEmissao; },
                                      cwf::nfehora,
                                      {.dias = {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd")},
                                       .horas = {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")},
                                       .horaAlerta = true}))
            .lido("liquidoDosServicos", [](const Contexto& c, No, const Campo&) {
                TValores& v = c.nota.Servico.Valores;
                v.ValorLiquidoNfse = v.ValorServicos;
            });
        using S = TnfseSituacaoTributaria;
        h.par("retido", S::stRetencao, "SIM", S::stNormal, "NAO")
            .par("simNaoMaiusculo", TnfseSimNao::snSim, "SIM", TnfseSimNao::snNao, "NAO")

            .conversao("cst",
                       leiaute::Ganchos::Escrita([](const Contexto& c, const Ref&) { return cstDaNota(c); }),
                       [](const Contexto&, No, const Campo&, const Ref&) {});
        h.tabela<TStatusNFSe>("cancelada", cwf::codigos::cancelada)
            .codigos<RUVeNFSeXConversao::TCSTPis>("cstPis", CSTPisToStr, StrToCSTPis, true);
        escrita(h, "cpfCnpj", [](const Ref& r) { return cpfCnpjWebFisco(r.texto()); });
        escrita(h, "sigla", [](const Ref& r) { return siglaWebFisco(r.texto()); });
        escrita(h, "naoNif", [](const Ref& r) { return NaoNIFToStr(r.como<TNaoNIF>()); });
        escrita(h, "tipoRetencao",
                [](const Ref& r) { return tpRetPisCofinsToStr(r.como<TtpRetPisCofins>()); });
        // The RPS's days: read as dd/mm/yyyy (an empty element keeps the member), written without the old
        // forms' empty date.
        h.dataEm("dia", "dd/MM/yyyy")
            .conversao("dia", leiaute::Ganchos::Escrita([](const Contexto&, const Ref& r) {
                           return diaWebFisco(r.data());
                       }),
                       h.conversaoDe("dia")->ler);
        escrita(h, "paisServico", [](const Ref& r) {
            const QString p = siglaWebFisco(r.texto());
            return p.isEmpty() ? QStringLiteral("BR") : p;
        });
        escrita(h, "cidadeServico", [](const Ref& r) {
            return r.texto().trimmed().isEmpty() ? QStringLiteral("0000") : r.texto();
        });
        escrita(h, "oitoDigitos", [](const Ref& r) { return digitosDe(inteiroDe(r), 8); });
        ordinal(h, "ordinal", [](const Ref& r) { return QString::number(inteiroDe(r)); });
        escrita(h, "doisDigitos", [](const Ref& r) { return digitosDe(inteiroDe(r), 2); });
        escrita(h, "tresDigitos", [](const Ref& r) { return digitosDe(inteiroDe(r), 3); });
        comercioExterior101(h);
        return h;
    }();
    return g;
}

namespace {

bool escreverWebFisco(TNFSeWClass& w, TNFSe& x, const leiaute::Leiaute& l) {
    // With no item there is no description to send.
    if (x.Servico.ItemServico.Count() == 0)
        throw ERUVeDFeException(QStringLiteral("O RPS %1 não tem item de serviço; informe ao menos um.")
                                    .arg(x.IdentificacaoRps.Numero));
    return leiaute::gerar(w, l, x, TNFSeW_WebFisco::Ganchos());
}

} // namespace

bool TNFSeW_WebFisco::GerarXml() {
    return escreverWebFisco(*this, *NFSe, cwf::leiautes::rps100);
}

bool TNFSeW_WebFisco101::GerarXml() {
    return escreverWebFisco(*this, *NFSe, cwf::leiautes::rps101);
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_WebFisco::LerXml() {
    // The RPS's root is "EnvNfe"; anything else is the city's note, read by its rows alone.
    return LerPeloTipo(
        [](No raiz) {
            return raiz->LocalName() == QLatin1String(cwf::Grupo::EnvNfe.tag) ? TtpXML::txmlRPS
                                                                              : TtpXML::txmlNFSe;
        },
        [this](No raiz) {
            if (tpXML == TtpXML::txmlRPS)
                return LerXmlRps(raiz);
            leiaute::ler(*this, raiz, cwf::leiautes::notaDaCidade, *NFSe, TNFSeW_WebFisco::Ganchos());
            return true;
        });
}

bool TNFSeR_WebFisco::LerXmlRps(No N) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, N, cwf::leiautes::rpsLido, x, leiaute::conversoesComuns());
    leiaute::ler(*this, N, cwf::leiautes::rpsCodigos, x, TNFSeW_WebFisco::Ganchos());
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

namespace {

// The systems on WebFisco's protocol publish one base each (an https address ending in "/issqn/wservice/"),
// kept in their section of the city table; PriMax's 1.01 cities serve their own, read first.
constexpr TnfseProvedor kSistemasWebFisco[] = {TnfseProvedor::proWebFisco, TnfseProvedor::proFacundo,
                                               TnfseProvedor::proFGMaiss, TnfseProvedor::proPriMax,
                                               TnfseProvedor::proSam};

} // namespace

QString BaseAcaoWebFisco(const TConfiguracoesNFSe& c) {
    const TGeralConfNFSe& g = c.Geral();
    const bool hom = c.WebServices().Ambiente != TRUVeTipoAmbiente::taProducao;
    const QString sistema = g.xProvedor();
    if (std::find(std::begin(kSistemasWebFisco), std::end(kSistemasWebFisco), g.Provedor) ==
        std::end(kSistemasWebFisco))
        throw ERUVeDFeException(
            QStringLiteral("O sistema %1 não fala o protocolo WebFisco. Nada foi enviado.").arg(sistema));
    const bool daCidade = g.Provedor == TnfseProvedor::proPriMax;
    const QString chave = ChaveCidade(TValorCidade::vcSoapAction, hom);
    TabelaCidades ini;
    ini.CarregarLinhas(c.WebServices().Params);
    QString base;
    if (daCidade)
        base = ini.ReadString(QString::number(g.CodigoMunicipio()), chave).trimmed();
    if (base.isEmpty())
        base = ini.ReadString(sistema, chave).trimmed();
    if (base.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("A base das ações do serviço %1 não está configurada: informe a chave %2 %3 na "
                           "tabela de cidades, com o endereço que o sistema publica (terminado em "
                           "\"/issqn/wservice/\"). Nada foi enviado.")
                .arg(sistema, chave,
                     daCidade ? QStringLiteral("da cidade ou da seção [%1]").arg(sistema)
                              : QStringLiteral("da seção [%1]").arg(sistema)));
    return base;
}

const TTabelaCliente* TRUVeNFSeXWebserviceWebFisco::Tabela() const {
    // A client serves one operation: the base is read when it is made, so a change of environment or city
    // takes effect at the next operation.
    if (FTabela)
        return &*FTabela;
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c)
        throw ERUVeDFeException(
            QStringLiteral("O cliente WebFisco está sem configuração. Nada foi enviado."));
    FBase = BaseAcaoWebFisco(*c).toUtf8();
    FTabela = clienteWebFisco();
    FTabela->prefixoAcaoPadrao = FBase.constData();
    return &*FTabela;
}

QString TRUVeNFSeXWebserviceWebFisco::TratarXmlRetornado(const QString& aXML) {
    // The answer's clean-up needs no action base.
    return AplicarLimpeza(aXML, clienteWebFisco().limpeza,
                          [this](const QString& x) { return ExtrairBody(x); });
}

namespace providers {

int TRUVeNFSeProviderWebFisco::MaximoItens() const {
    return campos::webfisco::kItens;
}

void TRUVeNFSeProviderWebFisco::PrepararEmite(TNFSeEmiteResponse& R) {
    // The layout has a fixed number of item slots: a note outside them would reach the city changed.
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& x = notas[i]->NFSe();
        const int n = x.Servico.ItemServico.Count();
        if (n == 0 || n > MaximoItens()) {
            AdicionarErro(
                R, QStringLiteral("X800"),
                QStringLiteral("Erro de Validação: o RPS %1 tem %2 itens de serviço; o provedor aceita "
                               "de 1 a %3. Ajuste os itens. Nada foi enviado.")
                    .arg(x.IdentificacaoRps.Numero)
                    .arg(n)
                    .arg(MaximoItens()));
            return;
        }
    }
    TRUVeNFSeProviderProprio::PrepararEmite(R);
}

void TRUVeNFSeProviderWebFisco::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

bool TRUVeNFSeProviderWebFisco::LoginCompleto(TNFSeWebserviceResponse& R) {
    const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
    // Blanks alone are no value.
    return !pedido::falta(R, {{g.Emitente.CNPJ, "X130", "Emitente.CNPJ não informado."},
                              {g.Emitente.WSUser, "X119", "Emitente.WSUser não informado."},
                              {g.Emitente.WSSenha, "X120", "Emitente.WSSenha não informada."},
                              {g.CNPJPrefeitura, "X133", "Geral.CNPJPrefeitura não informado."}});
}

bool TRUVeNFSeProviderWebFisco::LerResposta(
    TNFSeWebserviceResponse& R, const respostaPropria::Resposta& AResposta,
    std::function<void(TNFSeWebserviceResponse&, TNotaFiscal&, const TRUVeXmlNode*)> AGuardada) {
    respostaPropria::Ganchos g;
    g.raiz = [&R](No item) -> No {
        const No raiz = raizWebFisco(item);
        // An "item" without elements or text is an empty answer.
        if (raiz->Childrens().Count() == 0 || (raiz == item && raiz->Content().trimmed().isEmpty())) {
            AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
            return nullptr;
        }
        return raiz;
    };
    g.guardada = std::move(AGuardada);
    return LerRespostaPropria(R, AResposta, g);
}

void TRUVeNFSeProviderWebFisco::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R, cwf::respostas::envio);
}

void TRUVeNFSeProviderWebFisco::TratarConsulta(TNFSeWebserviceResponse& R) {
    // The note's day and time as the stored note reads them.
    LerResposta(R, cwf::respostas::consulta,
                [](TNFSeWebserviceResponse& R, TNotaFiscal& nota, No) { R.Data = nota.NFSe().DataEmissao; });
}

void TRUVeNFSeProviderWebFisco::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (!pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."}}) && LoginCompleto(R))
        R.ArquivoEnvio = pedido::escrever(cwf::pedidos::consultaRps, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProviderWebFisco::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderWebFisco::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    if (pedido::falta(R, {{R.InfConsultaNFSe().NumeroIniNFSe, "X108", "Número da NFSe não informado."}}) ||
        !LoginCompleto(R))
        return;
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio = pedido::escrever(cwf::pedidos::consultaNumero, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProviderWebFisco::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    TratarConsulta(R);
}

void TRUVeNFSeProviderWebFisco::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.trimmed().isEmpty() && c.NumeroRps == 0) {
        AdicionarErro(R, QStringLiteral("X134"), QStringLiteral("Número da NFSe ou RPS não informado."));
        return;
    }
    if (pedido::falta(R, {{c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}) ||
        !LoginCompleto(R))
        return;
    const auto porRps = [](const pedido::Fonte& f) {
        return f.resposta<TNFSeCancelaNFSeResponse>().InfCancelamento().NumeroRps != 0;
    };
    pedido::Ganchos g;
    g.valor("numeroCancelado", [porRps](const pedido::Fonte& f) {
         const TInfCancelamento& i = f.resposta<TNFSeCancelaNFSeResponse>().InfCancelamento();
         return porRps(f) ? QString::number(i.NumeroRps) : i.NumeroNFSe.trimmed();
     }).valor("tipoCancelado", [porRps](const pedido::Fonte& f) {
        return porRps(f) ? QStringLiteral("2") : QStringLiteral("1");
    });
    R.ArquivoEnvio = pedido::escrever(cwf::pedidos::cancelamento, pedido::Fonte(R, *this), g);
}

void TRUVeNFSeProviderWebFisco::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (!LerResposta(R, cwf::respostas::cancelamento))
        return;
    // A text that is no link is the city's refusal: the note stays as it was.
    TRetCancelamento& rc = R.RetCancelamento();
    rc.Sucesso = R.Sucesso ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    if (R.Sucesso)
        R.Link = rc.Link;
    else
        rc.Link.clear();
}

int TRUVeNFSeProviderWebFisco101::MaximoItens() const {
    return campos::webfisco::kItens101;
}

} // namespace providers

} // namespace talvex::nfse
