#include "fiscal/nfse/providers/proprio/nfse_provider_ctaconsult.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_ctaconsult.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tom_ibge.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
namespace ccc = campos::ctaconsult;
namespace grCtc = campos::ctaconsult::Grupo;
namespace loteCtc = campos::ctaconsult::Lote;
namespace retCtc = campos::ctaconsult::Retorno;
using talvex::dfe::GrupoWriter;
using No = const TRUVeXmlNode*;
using talvex::text::onlyDigits;

// "wsn:executar" takes the header escaped in arg0 and the message in arg1; no action. The answer's document,
// escaped in "return", is parsed once from that element's text.
const TTabelaCliente& clienteCTAConsult() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:wsn", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .cabecalho = {"arg0", TEmbutir::emEscapado},
                                  .mensagem = {"arg1", TEmbutir::emEscapado},
                                  .limpeza = {{TLimpeza::lpBody},
                                              {TLimpeza::lpDecodificarEntidades},
                                              {TLimpeza::lpRemoverDeclaracao},
                                              {TLimpeza::lpRemoverQuebrasLinhaXml},
                                              {TLimpeza::lpRemoverPrefixosNamespace}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmGerar,
                                       .elemento = "wsn:executar",
                                       .resposta = {"return", "retornoNfseLote"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "wsn:executar",
                                       .resposta = {"return", "retornoCancelamentoNfseLote"}},
                                  }};
    return t;
}

const QStringList kCodigosTributacaoCTAConsult{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                               QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
const QStringList kDescricoesTributacaoCTAConsult{QStringLiteral("1 - Isenta de ISS"),
                                                  QStringLiteral("2 - Imune"),
                                                  QStringLiteral("3 - Exigibilidade Susp.Dec.J/Proc.A"),
                                                  QStringLiteral("4 - Tributável"),
                                                  QStringLiteral("5 - Não Incidência no Município"),
                                                  QStringLiteral("6 - Tributável S.N."),
                                                  QStringLiteral("7 - Tributável Fixo"),
                                                  QStringLiteral("8 - Não Tributável"),
                                                  QStringLiteral("9 - Micro Empreendedor Individual(MEI)")};
const std::vector<int> kValoresTributacaoCTAConsult{int(TTributacao::ttIsentaISS),
                                                    int(TTributacao::ttImune),
                                                    int(TTributacao::ttExigibilidadeSusp),
                                                    int(TTributacao::ttTributavel),
                                                    int(TTributacao::ttNaoIncidencianoMunic),
                                                    int(TTributacao::ttTributavelSN),
                                                    int(TTributacao::ttTributavelFixo),
                                                    int(TTributacao::ttNaoTributavel),
                                                    int(TTributacao::ttMEI)};

// The city's TOM code of an IBGE code, "0" when the text is no number.
QString tomCTAConsult(const QString& ibge) {
    bool ok = false;
    const int codigo = ibge.trimmed().toInt(&ok);
    return TraduzirIBGEParaTOM(ok ? codigo : 0);
}

QString instanteCTAConsult(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           d.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// --- the note ----------------------------------------------------------------------------------------------

std::unique_ptr<TRUVeXmlNode> TNFSeW_CTAConsult::GerarEndereco(const TEndereco& e) {
    GrupoWriter g(*this, grCtc::endereco.tagTexto());
    g.campo(ccc::logradouro, e.Endereco + QStringLiteral(", ") + e.Numero);
    g.campo(ccc::complemento, e.Complemento);
    g.campo(ccc::bairro, e.Bairro);
    g.campo(ccc::cep, e.CEP);
    g.campo(ccc::codigoMunipio, tomCTAConsult(e.CodigoMunicipio));
    g.campo(ccc::descricaoMunicipio, e.xMunicipio);
    g.campo(ccc::codigoEstado, e.UF);
    g.campo(ccc::descricaoEstado, e.UF);
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_CTAConsult::GerarPessoa(const char* ATag, const TIdentificacao& id,
                                                             const QString& razao, const TEndereco& e,
                                                             const TContato& c) {
    const bool tomador = QByteArray(ATag) == grCtc::tomador.tag;
    GrupoWriter g(*this, QString::fromLatin1(ATag));
    if (tomador) {
        const bool identificado = !id.CpfCnpj.isEmpty();
        g.campo(ccc::tomadorIdentificado, identificado ? QStringLiteral("1") : QStringLiteral("2"));
        if (!identificado)
            return g.fechar();
    }
    const bool pf = id.CpfCnpj.size() < 14;
    g.campo(ccc::tipoPessoa, pf ? QStringLiteral("1") : QStringLiteral("2"));
    g.campo(pf ? ccc::cpf : ccc::cnpj, id.CpfCnpj);
    g.campo(tomador ? ccc::inscricaoMunicipal.obrigatorio(false) : ccc::inscricaoMunicipal,
            id.InscricaoMunicipal);
    g.campo(ccc::razaoSocial, razao);
    g.anexar(GerarEndereco(e));
    g.campo(tomador ? ccc::email.obrigatorio(false) : ccc::email, c.Email);
    g.campo(tomador ? ccc::telefoneDdd.obrigatorio(false) : ccc::telefoneDdd, c.DDD);
    g.campo(tomador ? ccc::telefoneNumero.obrigatorio(false) : ccc::telefoneNumero, c.Telefone);
    if (tomador)
        g.campo(ccc::apelido, NFSe->Tomador.NomeFantasia);
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_CTAConsult::GerarDetalhamento() {
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    GrupoWriter g(*this, grCtc::detalhamentoNota.tagTexto());
    g.campo(ccc::descricaoNota, ComQuebras(x.Servico.Discriminacao));
    const TItemServicoCollection& itens = x.Servico.ItemServico;
    GrupoWriter lista(*this, grCtc::itensServico.tagTexto());
    if (itens.Count() > ccc::kMaxItens)
        alertaCampo(*this, ccc::descricao.comTag(grCtc::item.tag),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1")
                        .arg(ccc::kMaxItens));
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = *itens[i];
        // A fraction cannot be written as the whole number the city takes: it would change the note.
        if (it.Quantidade != std::floor(it.Quantidade))
            throw ERUVeDFeException(
                QStringLiteral("O item %1 (\"%2\") tem a quantidade %3, com fração; o CTAConsult aceita só "
                               "quantidades inteiras. Ajuste o item.")
                    .arg(i + 1)
                    .arg(it.Descricao)
                    .arg(it.Quantidade));
        GrupoWriter item(*this, grCtc::item.tagTexto());
        item.no()->SetAttribute(QStringLiteral("nItem"), QString::number(i + 1));
        item.campo(ccc::tributavel, Provider().SimNaoToStr(it.Tributavel));
        item.campo(ccc::descricao, it.Descricao);
        item.campo(ccc::quantidade, qint64(it.Quantidade));
        item.campo(ccc::valorUnitario, it.ValorUnitario);
        item.campo(ccc::valorTotal, it.ValorTotal);
        lista.anexar(item.fechar());
    }
    g.anexar(lista.fechar());
    GrupoWriter t(*this, grCtc::totais.tagTexto());
    t.campo(ccc::valotTotalNota, v.ValorLiquidoNfse);
    t.campo(ccc::valorTotalServico, v.ValorServicos);
    t.campo(ccc::valorTotalDeducao, v.ValorDeducoes);
    t.campo(ccc::valorTotalISS, v.ValorIss);
    t.campo(ccc::valorReducaoBC, v.ValorDeducoes);
    g.anexar(t.fechar());
    const TImpostoCollection& impostos = x.Servico.Imposto;
    if (impostos.Count() > 0) {
        if (impostos.Count() > ccc::kMaxItens)
            alertaCampo(*this, ccc::descricaoImposto.comTag(grCtc::imposto.tag),
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1")
                            .arg(ccc::kMaxItens));
        GrupoWriter f(*this, grCtc::impostosFederais.tagTexto());
        for (int i = 0; i < impostos.Count(); ++i) {
            GrupoWriter im(*this, grCtc::imposto.tagTexto());
            im.no()->SetAttribute(QStringLiteral("nItem"), QString::number(i + 1));
            im.campo(ccc::codigoImposto, impostos[i]->Codigo);
            im.campo(ccc::descricaoImposto, impostos[i]->Descricao);
            im.campo(ccc::aliquotaImposto, impostos[i]->Aliquota);
            im.campo(ccc::valorImposto, impostos[i]->Valor);
            f.anexar(im.fechar());
        }
        g.anexar(f.fechar());
    }
    return g.fechar();
}

bool TNFSeW_CTAConsult::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    const TNFSe& x = *NFSe;
    GrupoWriter g(*this, grCtc::nfse.tagTexto());
    const TDadosPrestador& p = x.Prestador;
    g.anexar(
        GerarPessoa(grCtc::prestador.tag, p.IdentificacaoPrestador, p.RazaoSocial, p.Endereco, p.Contato));
    const TDadosTomador& t = x.Tomador;
    g.anexar(GerarPessoa(grCtc::tomador.tag, t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato));
    const TDadosIntermediario& i = x.Intermediario;
    if (!i.Identificacao.CpfCnpj.isEmpty())
        g.anexar(
            GerarPessoa(grCtc::intermediador.tag, i.Identificacao, i.RazaoSocial, i.Endereco, i.Contato));
    {
        const TDadosServico& s = x.Servico;
        GrupoWriter a(*this, grCtc::atividadeExecutada.tagTexto());
        a.campo(ccc::codigoServico, onlyDigits(s.ItemListaServico));
        a.campo(ccc::descricaoServico, ComQuebras(s.Discriminacao));
        a.campo(ccc::codigoAtividade, s.CodigoCnae);
        a.campo(ccc::descricaoAtividade, s.Descricao);
        GrupoWriter l(*this, grCtc::localPrestacao.tagTexto());
        l.campo(ccc::codigoEstado, s.UFPrestacao);
        l.campo(ccc::descricaoEstado, s.UFPrestacao);
        l.campo(ccc::codigoMunipio, tomCTAConsult(s.CodigoMunicipio));
        l.campo(ccc::descricaoMunicipio, s.MunicipioPrestacaoServico);
        a.anexar(l.fechar());
        a.campo(ccc::tipoTributacao, Provider().TributacaoToStr(s.Tributacao));
        a.campo(ccc::tipoRecolhimento, x.TipoRecolhimento);
        a.campo(ccc::aliquota, s.Valores.Aliquota);
        g.anexar(a.fechar());
    }
    {
        GrupoWriter d(*this, grCtc::deducoes.tagTexto());
        d.campo(ccc::tipo, Provider().TipoDeducaoToStr(x.Servico.Valores.TipoDeducao));
        g.anexar(d.fechar());
    }
    g.anexar(GerarDetalhamento());
    Document().SetRoot(g.fechar());
    return true;
}

// --- reading -----------------------------------------------------------------------------------------------

bool TNFSeR_CTAConsult::LerXml() {
    LerEmRascunho([this] {
        const No raiz = IniciarLeitura();
        const QString nome = raiz->LocalName();
        // The kind by the root: the note this program writes is "nfse"; what the city returns names the note.
        const bool rps = nome == QLatin1String(grCtc::nfse.tag);
        if (!rps && nome.compare(QLatin1String("nota"), Qt::CaseInsensitive) != 0 &&
            !nome.startsWith(QLatin1String("retorno")))
            throw ERUVeNFSeException(
                QStringLiteral("O XML não é uma nota nem um retorno do CTAConsult (raiz %1).").arg(nome));
        tpXML = rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        NFSe->tpXML = tpXML;
        if (rps)
            LerXmlRps(raiz);
        else
            LerXmlNfse(raiz);
        Document().Clear();
        VerificarErros();
    });
    return true;
}

bool TNFSeR_CTAConsult::LerXmlNfse(No N) {
    if (N) {
        NFSe->Link = la::semAmp(la::texto(N, retCtc::linkPdfNota).trimmed());
        LerCampoLink();
    }
    return true;
}

bool TNFSeR_CTAConsult::LerXmlRps(No N) {
    TNFSe& x = *NFSe;
    // The TOM code back to IBGE; one that names no city is noted, not read as none.
    const auto ibgeLido = [this](No n) {
        const QString tom = la::texto(n, ccc::codigoMunipio).trimmed();
        if (tom.isEmpty())
            return QString();
        const QString ibge = TraduzirTOMParaIBGE(tom);
        if (ibge == QLatin1String("-1")) {
            anotar(ccc::codigoMunipio.tagTexto(),
                   QStringLiteral("'%1' não é um código TOM de município").arg(tom));
            return QString();
        }
        return ibge;
    };
    const auto pessoa = [this, &ibgeLido](No P, TIdentificacao& id, QString& razao, TEndereco& e,
                                          TContato& c) {
        if (!P)
            return;
        id.CpfCnpj = la::texto(P, ccc::cnpj);
        if (id.CpfCnpj.isEmpty())
            id.CpfCnpj = la::texto(P, ccc::cpf);
        id.InscricaoMunicipal = la::texto(P, ccc::inscricaoMunicipal);
        razao = la::texto(P, ccc::razaoSocial);
        if (const No en = la::filho(P, grCtc::endereco.tag)) {
            const QString l = la::texto(en, ccc::logradouro);
            const qsizetype corte = l.lastIndexOf(QStringLiteral(", "));
            e.Endereco = corte < 0 ? l : l.left(corte);
            e.Numero = corte < 0 ? QString() : l.mid(corte + 2);
            e.Complemento = la::texto(en, ccc::complemento);
            e.Bairro = la::texto(en, ccc::bairro);
            e.CEP = la::texto(en, ccc::cep);
            e.CodigoMunicipio = ibgeLido(en);
            e.xMunicipio = la::texto(en, ccc::descricaoMunicipio);
            e.UF = la::texto(en, ccc::codigoEstado);
        }
        c.Email = la::texto(P, ccc::email);
        c.DDD = la::texto(P, ccc::telefoneDdd);
        c.Telefone = la::texto(P, ccc::telefoneNumero);
    };
    TDadosPrestador& p = x.Prestador;
    pessoa(la::filho(N, grCtc::prestador.tag), p.IdentificacaoPrestador, p.RazaoSocial, p.Endereco,
           p.Contato);
    TDadosTomador& t = x.Tomador;
    pessoa(la::filho(N, grCtc::tomador.tag), t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato);
    t.NomeFantasia = la::texto(la::filho(N, grCtc::tomador.tag), ccc::apelido);
    TDadosIntermediario& i = x.Intermediario;
    pessoa(la::filho(N, grCtc::intermediador.tag), i.Identificacao, i.RazaoSocial, i.Endereco, i.Contato);
    TValores& v = x.Servico.Valores;
    if (const No a = la::filho(N, grCtc::atividadeExecutada.tag)) {
        x.Servico.ItemListaServico = la::texto(a, ccc::codigoServico);
        x.Servico.Discriminacao = SemQuebras(la::texto(a, ccc::descricaoServico));
        x.Servico.CodigoCnae = la::texto(a, ccc::codigoAtividade);
        x.Servico.Descricao = la::texto(a, ccc::descricaoAtividade);
        if (const No l = la::filho(a, grCtc::localPrestacao.tag)) {
            x.Servico.UFPrestacao = la::texto(l, ccc::codigoEstado);
            x.Servico.CodigoMunicipio = ibgeLido(l);
            x.Servico.MunicipioPrestacaoServico = la::texto(l, ccc::descricaoMunicipio);
        }
        if (const QString tt = la::texto(a, ccc::tipoTributacao); !tt.isEmpty()) {
            bool ok = false;
            x.Servico.Tributacao = Provider().StrToTributacao(ok, tt);
            if (!ok)
                anotar(ccc::tipoTributacao.tagTexto(),
                       QStringLiteral("'%1' não é um código da tabela").arg(tt));
        }
        x.TipoRecolhimento = la::texto(a, ccc::tipoRecolhimento);
        v.Aliquota = decimalLido(a, ccc::aliquota, v.Aliquota);
    }
    if (const No d = la::filho(N, grCtc::detalhamentoNota.tag)) {
        if (const No lista = la::filho(d, grCtc::itensServico.tag))
            for (No it : talvex::dfe::filhosQualquerNs(lista, grCtc::item.tagTexto())) {
                TItemServicoCollectionItem& s = *x.Servico.ItemServico.New();
                s.Descricao = la::texto(it, ccc::descricao);
                s.Quantidade = inteiroLido(it, ccc::quantidade, 0);
                s.ValorUnitario = decimalLido(it, ccc::valorUnitario, 0);
                s.ValorTotal = decimalLido(it, ccc::valorTotal, 0);
                bool ok = false;
                if (const QString tr = la::texto(it, ccc::tributavel); !tr.isEmpty())
                    s.Tributavel = Provider().StrToSimNao(ok, tr);
            }
        if (const No t2 = la::filho(d, grCtc::totais.tag)) {
            v.ValorLiquidoNfse = decimalLido(t2, ccc::valotTotalNota, v.ValorLiquidoNfse);
            v.ValorServicos = decimalLido(t2, ccc::valorTotalServico, v.ValorServicos);
            v.ValorDeducoes = decimalLido(t2, ccc::valorTotalDeducao, v.ValorDeducoes);
            v.ValorIss = decimalLido(t2, ccc::valorTotalISS, v.ValorIss);
        }
    }
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceCTAConsult::Tabela() const {
    return &clienteCTAConsult();
}

QString TRUVeNFSeXWebserviceCTAConsult::GerarNFSe(const QString& ACabecalho, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmGerar), ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceCTAConsult::Cancelar(const QString& ACabecalho, const QString& AMSG) {
    QString cabecalho = ACabecalho;
    cabecalho.replace(QStringLiteral("cabecalhoNfseLote"), QStringLiteral("cabecalhoCancelamentoNfseLote"));
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), cabecalho, AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderCTAConsultBase::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.DetalharServico = true;
    g.ConsultaLote = g.ConsultaNFSe = false;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerChaveAutorizacao = true;
    g.ServicosDisponibilizados().EnviarUnitario = g.ServicosDisponibilizados().CancelarNfse = true;
    ConfigMsgDados.UsarNumLoteConsLote = true;
    DefinirTodosSchemas(QStringLiteral("***"));
    ConfigSchemas.GerarNFSe = QStringLiteral("RecepcaoNFSe_v1.00.xsd");
    ConfigSchemas.CancelarNFSe = QStringLiteral("CancelamentoNFSe_v1.00.xsd");
}

QString TRUVeNFSeProviderCTAConsultBase::TributacaoToStr(TTributacao t) {
    return EnumeradoToStr(int(t), kCodigosTributacaoCTAConsult, kValoresTributacaoCTAConsult);
}

TTributacao TRUVeNFSeProviderCTAConsultBase::StrToTributacao(bool& ok, const QString& s) {
    return TTributacao(StrToEnumerado(ok, s, kCodigosTributacaoCTAConsult, kValoresTributacaoCTAConsult));
}

QString TRUVeNFSeProviderCTAConsultBase::TributacaoDescricao(TTributacao t) {
    return EnumeradoToStr(int(t), kDescricoesTributacaoCTAConsult, kValoresTributacaoCTAConsult);
}

QString TRUVeNFSeProviderCTAConsultBase::NameSpaceMensagem(TNFSeWebserviceResponse* R) const {
    const bool hom = ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao;
    const TWebserviceInfo& info = hom ? ConfigWebServices.Homologacao() : ConfigWebServices.Producao();
    const QString ns = ValorCidade(info, TValorCidade::vcXMLNameSpace);
    if (ns.isEmpty() && R)
        AdicionarErro(*R, QStringLiteral("X006"),
                      QStringLiteral("A tabela de cidades não informa %1 (o namespace das mensagens do "
                                     "CTAConsult); informe-o. Nada foi enviado.")
                          .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, hom)));
    return ns;
}

QString TRUVeNFSeProviderCTAConsultBase::TomDaCidade() const {
    return TraduzirIBGEParaTOM(Owner().Configuracoes().Geral().CodigoMunicipio());
}

TRUVeXmlNode* TRUVeNFSeProviderCTAConsultBase::AbrirPedido(TPedidoXml& APedido, const QString& ATag,
                                                           const QString& ANameSpace,
                                                           const QDateTime& AMomento,
                                                           bool ANotaIntermediada) {
    TRUVeXmlNode* raiz = APedido.Raiz(ATag, {{QStringLiteral("xmlns"), ANameSpace}});
    APedido.Valor(raiz, loteCtc::codigoMunicipio.tagTexto(), TomDaCidade());
    APedido.Valor(raiz, loteCtc::dtEmissao.tagTexto(), instanteCTAConsult(AMomento));
    if (ANotaIntermediada)
        APedido.Valor(raiz, loteCtc::notaIntermediada.tagTexto(), QStringLiteral("2"));
    APedido.Valor(APedido.Elemento(raiz, loteCtc::autenticacao.tagTexto()), loteCtc::token.tagTexto(),
                  Owner().Configuracoes().Geral().Emitente.WSChaveAutoriz.trimmed());
    return raiz;
}

QString TRUVeNFSeProviderCTAConsultBase::CabecalhoDoEnvio() {
    const bool hom = ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao;
    TPedidoXml pedido;
    TRUVeXmlNode* raiz =
        pedido.Raiz(QStringLiteral("cabecalhoNfseLote"), {{QStringLiteral("xmlns"), NameSpaceMensagem()}});
    pedido.Valor(raiz, QStringLiteral("versao"), QStringLiteral("1.00"));
    pedido.Valor(raiz, QStringLiteral("ambiente"), hom ? QStringLiteral("2") : QStringLiteral("1"));
    return pedido.Xml();
}

QString TRUVeNFSeProviderCTAConsultBase::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression abre(QStringLiteral("<(\\w+:)?nfse(\\s[^>]*)?>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(ARps);
    if (!m.hasMatch())
        return ARps;
    const QString fecha = QStringLiteral("</") + m.captured(1) + QStringLiteral("nfse>");
    const qsizetype ini = m.capturedEnd();
    const qsizetype fim = ARps.lastIndexOf(fecha, -1, Qt::CaseInsensitive);
    return fim < ini ? ARps.mid(ini) : ARps.mid(ini, fim - ini);
}

void TRUVeNFSeProviderCTAConsultBase::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString ns = NameSpaceMensagem(&R);
    if (ns.isEmpty())
        return;
    const QDateTime agora = QDateTime::currentDateTime().toTimeZone(FusoDaCidade());
    TPedidoXml pedido;
    TRUVeXmlNode* raiz = AbrirPedido(pedido, loteCtc::nfseLote.tagTexto(), ns, agora, true);
    pedido.Escrito(raiz, P.Xml);
    R.ArquivoEnvio = pedido.Xml();
}

void TRUVeNFSeProviderCTAConsultBase::LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& R,
                                                          const char* AItem, const char* AGrupo) {
    const No grupo = la::filho(ANode, AGrupo);
    for (No i : talvex::dfe::filhosQualquerNs(grupo ? grupo : ANode, QString::fromLatin1(AItem))) {
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = la::texto(i, retCtc::codigo);
        e->Descricao = la::texto(i, retCtc::descricao);
        if (e->Descricao.trimmed().isEmpty())
            e->Descricao = QStringLiteral("A prefeitura recusou a operação sem informar o motivo.");
    }
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderCTAConsultBase::LerResposta(TNFSeWebserviceResponse& R,
                                                                               No& ARaiz) {
    ARaiz = nullptr;
    std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R);
    if (!doc)
        return nullptr;
    ARaiz = doc->Root();
    R.Protocolo = la::texto(ARaiz, retCtc::protocolo);
    R.Situacao = la::texto(ARaiz, retCtc::codigoStatus);
    LerMensagensRetorno(ARaiz, R, retCtc::erro.tag, retCtc::erros.tag);
    return doc;
}

void TRUVeNFSeProviderCTAConsultBase::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    No raiz = nullptr;
    const auto doc = LerResposta(R, raiz);
    if (doc) {
        R.NumeroNota = la::texto(raiz, retCtc::numeroNota);
        R.Link = la::semAmp(la::texto(raiz, retCtc::linkPdfNota));
        R.CodigoVerificacao = la::texto(raiz, retCtc::chaveSeguranca);
        // An answer that neither refuses nor gives the note leaves the issue unknown.
        if (R.Erros().Count() == 0 && R.NumeroNota.trimmed().isEmpty())
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    }
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderCTAConsultBase::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (c.ChaveNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X118"), QStringLiteral("Chave da NFSe não informada."));
        return;
    }
    if (!c.DataEmissaoNFSe.isValid()) {
        AdicionarErro(R, QStringLiteral("X122"), QStringLiteral("Data Emissão da NFSe não informada."));
        return;
    }
    const QString ns = NameSpaceMensagem(&R);
    if (ns.isEmpty())
        return;
    TPedidoXml pedido;
    TRUVeXmlNode* raiz = AbrirPedido(pedido, loteCtc::cancelamentoNfseLote.tagTexto(), ns,
                                     c.DataEmissaoNFSe.toTimeZone(FusoDaCidade()), false);
    pedido.Valor(raiz, loteCtc::numeroNota.tagTexto(), c.NumeroNFSe.trimmed());
    pedido.Valor(raiz, loteCtc::chaveSeguranca.tagTexto(), c.ChaveNFSe.trimmed());
    R.ArquivoEnvio = pedido.Xml();
}

void TRUVeNFSeProviderCTAConsultBase::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    No raiz = nullptr;
    const auto doc = LerResposta(R, raiz);
    if (doc && R.Erros().Count() == 0 && R.Protocolo.trimmed().isEmpty() && R.Situacao.trimmed().isEmpty())
        AdicionarErro(
            R, QStringLiteral("X205"),
            QStringLiteral("A prefeitura não confirmou o cancelamento: a resposta não traz o protocolo "
                           "nem a situação. Consulte a NFS-e antes de tentar de novo."));
    R.Sucesso = R.Erros().Count() == 0;
}

void registrarProvedorCTAConsult(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderCTAConsult>(ARegistro, QStringLiteral("TRUVeNFSeProviderCTAConsult"));
}

} // namespace providers

} // namespace talvex::nfse
