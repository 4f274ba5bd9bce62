#include "fiscal/nfse/providers/proprio/nfse_provider_sigissweb.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_sigissweb.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using talvex::text::onlyDigits;

namespace {

namespace laSw = leitura_abrasf;
namespace csw = campos::sigissweb;
namespace retSw = campos::sigissweb::Retorno;
using talvex::dfe::Campo;
using NoSw = const TRUVeXmlNode*;

const QString kRaizSw = QStringLiteral("notafiscal");
const QString kDeclaracaoSw = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
const QString kSucessoSw = QStringLiteral("Operação concluída com sucesso");

// Each request's method and type; its path is the provider's, after the operation's address. A GET goes
// without body. The declaration of an answer is dropped for the text it was decoded to.
TOperacaoCliente operacaoSw(TMetodo m, const char* http, const char* tipo) {
    return {.metodo = m, .elemento = nullptr, .http = http, .tipo = tipo};
}

const TTabelaCliente& clienteSigISSWeb() {
    static const TTabelaCliente t{
        .limpeza = {{TLimpeza::lpUTF8ComDeclaracao}},
        .operacoes = {operacaoSw(TMetodo::tmGerarToken, "POST", "application/json"),
                      operacaoSw(TMetodo::tmGerar, "POST", "text/xml"),
                      operacaoSw(TMetodo::tmConsultarNFSePorRps, "GET", "application/json"),
                      operacaoSw(TMetodo::tmCancelarNFSe, "GET", "application/json")}};
    return t;
}

bool elementoSw(NoSw n) {
    return n && n->NodeType() == TRUVeXmlNodeType::ntElement;
}

int filhosElementoSw(NoSw n) {
    int k = 0;
    for (int i = 0; i < n->Childrens().Count(); ++i)
        k += elementoSw(n->Childrens()[i]) ? 1 : 0;
    return k;
}

// The first element of that local name, the name compared without regard to case, in document order.
NoSw descendenteSw(NoSw n, const QString& nome) {
    if (!elementoSw(n))
        return nullptr;
    if (n->LocalName().compare(nome, Qt::CaseInsensitive) == 0)
        return n;
    for (int i = 0; i < n->Childrens().Count(); ++i)
        if (NoSw d = descendenteSw(n->Childrens()[i], nome))
            return d;
    return nullptr;
}

QString semQuebrasSw(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString semDeclaracaoSw(QString s) {
    static const QRegularExpression declaracao(QStringLiteral(R"re(^\s*<\?xml[^>]*\?>)re"));
    return s.remove(declaracao);
}

constexpr int kBrasilSw = 1058;

QString exteriorSw(int pais) {
    return pais == kBrasilSw ? QStringLiteral("0") : QStringLiteral("1");
}

QString pessoaSw(const QString& documento) {
    return documento.size() == 14 ? QStringLiteral("J") : QStringLiteral("F");
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_SigISSWeb::GerarXml() {
    DefinirConfiguracao();
    Opcoes().DecimalChar = QLatin1Char(',');
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    const TDadosTomador& t = x.Tomador;
    const TIdentificacao& it = t.IdentificacaoTomador;
    const QString nif = it.Nif.trimmed();

    talvex::dfe::GrupoWriter g(*this, kRaizSw);
    const auto campo = [&g](const Campo& c, const auto& valor, int ocorrencias = 1) {
        g.campo(c, talvex::dfe::comoVariante(valor), ocorrencias);
    };
    const QVariant data = x.DataEmissao.isValid() ? QVariant(x.DataEmissao) : QVariant(QString());

    campo(csw::cnpj_cpf_prestador, x.Prestador.IdentificacaoPrestador.CpfCnpj);
    campo(csw::exterior_dest, nif.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    campo(csw::cnpj_cpf_destinatario, nif.isEmpty() ? it.CpfCnpj : nif);
    campo(csw::pessoa_destinatario, it.Tipo == TTipoPessoa::tpPF ? QStringLiteral("F") : QStringLiteral("J"));
    campo(csw::ie_destinatario, it.InscricaoEstadual);
    campo(csw::im_destinatario, it.InscricaoMunicipal);
    campo(csw::razao_social_destinatario, t.RazaoSocial);
    campo(csw::endereco_destinatario, t.Endereco.Endereco);
    campo(csw::numero_ende_destinatario, t.Endereco.Numero);
    campo(csw::complemento_ende_destinatario, t.Endereco.Complemento);
    campo(csw::bairro_destinatario, t.Endereco.Bairro);
    campo(csw::cep_destinatario, t.Endereco.CEP);
    campo(csw::cidade_destinatario, t.Endereco.xMunicipio);
    campo(csw::uf_destinatario, t.Endereco.UF);
    campo(csw::pais_destinatario, t.Endereco.xPais);
    campo(csw::fone_destinatario, t.Contato.Telefone, 0);
    campo(csw::email_destinatario, t.Contato.Email);
    campo(csw::valor_nf, v.ValorServicos);
    campo(csw::deducao, v.ValorDeducoes);
    campo(csw::valor_servico, v.IssRetido == TnfseSituacaoTributaria::stRetencao
                                  ? DecimalExato(v.ValorServicos - v.ValorDeducoes)
                                  : v.ValorLiquidoNfse);
    campo(csw::data_emissao, data);
    campo(csw::forma_de_pagamento, x.Servico.xFormaPagamento);
    campo(csw::descricao, ComQuebras(x.Servico.Discriminacao));
    campo(csw::id_codigo_servico,
          AjustarCodigoItemServico(x.Servico.ItemListaServico, FormatoItemListaServico));
    campo(csw::cancelada, QStringLiteral("N"));
    QString retido = QStringLiteral("N");
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
        retido = QStringLiteral("S");
    else if (v.IssRetido == TnfseSituacaoTributaria::stRetidoForaMunicipio)
        retido = QStringLiteral("F");
    else if (v.IssRetido == TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido)
        retido = QStringLiteral("D");
    campo(csw::iss_retido, retido);
    campo(csw::aliq_iss, v.Aliquota);
    campo(csw::valor_iss, v.ValorIss);
    const std::pair<const Campo*, DecimalExato> federais[] = {
        {&csw::bc_pis, v.BaseCalculo},         {&csw::aliq_pis, v.AliquotaPis},
        {&csw::valor_pis, v.ValorPis},         {&csw::bc_cofins, v.BaseCalculo},
        {&csw::aliq_cofins, v.AliquotaCofins}, {&csw::valor_cofins, v.ValorCofins},
        {&csw::bc_csll, v.BaseCalculo},        {&csw::aliq_csll, v.AliquotaCsll},
        {&csw::valor_csll, v.ValorCsll},       {&csw::bc_irrf, v.BaseCalculo},
        {&csw::aliq_irrf, v.AliquotaIr},       {&csw::valor_irrf, v.ValorIr},
        {&csw::bc_inss, v.BaseCalculo},        {&csw::aliq_inss, v.AliquotaInss},
        {&csw::valor_inss, v.ValorInss}};
    for (const auto& [c, valor] : federais)
        campo(*c, valor);
    campo(csw::sistema_gerador, x.verAplic);
    campo(csw::serie_rps, x.IdentificacaoRps.Serie);
    campo(csw::rps, x.IdentificacaoRps.Numero);
    campo(csw::codigo_nbs, x.Servico.CodigoNBS);
    campo(csw::exterior_prestacao_servico, exteriorSw(x.Servico.CodigoPais));
    campo(csw::pais_local_prest, x.Servico.xPais);
    campo(csw::cidade_local_prest, x.Servico.MunicipioPrestacaoServico);
    campo(csw::uf_local_prest, x.Servico.UFPrestacao);

    const TDadosConstrucaoCivil& o = x.ConstrucaoCivil;
    if (!o.Endereco.Endereco.trimmed().isEmpty()) {
        campo(csw::cep_obra, o.Endereco.CEP);
        campo(csw::cidade_obra, o.Endereco.xMunicipio);
        campo(csw::uf_obra, o.Endereco.UF);
        campo(csw::bairro_obra, o.Endereco.Bairro);
        campo(csw::logradouro_obra, o.Endereco.Endereco);
        campo(csw::logradouro_numero_obra, o.Endereco.Numero);
        campo(csw::insc_imobiliaria_fiscal_obra, o.Art);
        campo(csw::cno_obra, o.CodigoObra);
        campo(csw::exterior_obra, exteriorSw(o.Endereco.CodigoPais));
        campo(csw::cidade_exterior_obra, QString());
        campo(csw::estado_regiao_exterior_obra, QString());
    }

    const TDadosIntermediario& m = x.Intermediario;
    if (!m.Identificacao.CpfCnpj.trimmed().isEmpty()) {
        campo(csw::cnpj_cpf_intermediario, m.Identificacao.CpfCnpj);
        campo(csw::pessoa_intermediario, pessoaSw(m.Identificacao.CpfCnpj.trimmed()));
        campo(csw::exterior_intermediario, exteriorSw(m.Endereco.CodigoPais));
        campo(csw::ie_intermediario, m.Identificacao.InscricaoEstadual);
        campo(csw::im_intermediario, m.Identificacao.InscricaoMunicipal);
        campo(csw::razao_social_intermediario, m.RazaoSocial);
        campo(csw::endereco_intermediario, m.Endereco.Endereco);
        campo(csw::numero_ende_intermediario, m.Endereco.Numero);
        campo(csw::complemento_ende_intermediario, m.Endereco.Complemento);
        campo(csw::bairro_intermediario, m.Endereco.Bairro);
        campo(csw::cep_intermediario, m.Endereco.CEP);
        campo(csw::cidade_intermediario, m.Endereco.xMunicipio);
        campo(csw::uf_intermediario, m.Endereco.UF);
        campo(csw::pais_intermediario, m.Endereco.xPais);
        campo(csw::fone_intermediario, m.Contato.Telefone);
        campo(csw::email_intermediario, m.Contato.Email);
    }

    const TIBSCBSDPS& r = x.IBSCBS;
    const QString classe = r.valores.trib.gIBSCBS.cClassTrib;
    if (!r.dest.xNome.trimmed().isEmpty() || !classe.trimmed().isEmpty()) {
        campo(csw::c_classtrib, classe);
        campo(csw::ind_op, r.cIndOp);
        campo(csw::exterior_op, IndicadorToStr(r.OperExterior));
        campo(csw::uf_local_op, r.OperUF);
        campo(csw::n_retencao_piscofins, v.tribFed.tpRetPisCofins == TtpRetPisCofins::trpcRetido
                                             ? QStringLiteral("0")
                                             : QStringLiteral("1"));
        campo(csw::cidade_local_op, r.OperxCidade);
        campo(csw::consumo_pessoal, IndicadorToStr(r.ConsumoPessoal));
        const TDadosdaPessoa& d = r.dest;
        if (!d.xNome.trimmed().isEmpty()) {
            QString uf, nome;
            BuscarUFNomeMunicipio(d.ender.endNac.cMun, uf, nome);
            campo(csw::pessoa_destinatario_cbsibs, pessoaSw(d.CNPJCPF.trimmed()));
            campo(csw::cnpj_cpf_destinatario_cbsibs, d.CNPJCPF);
            campo(csw::ie_destinatario_cbsibs, d.IE);
            campo(csw::im_destinatario_cbsibs, d.IM);
            campo(csw::razao_social_destinatario_cbsibs, d.xNome);
            campo(csw::endereco_destinatario_cbsibs, d.ender.xLgr);
            campo(csw::numero_ende_destinatario_cbsibs, d.ender.nro);
            campo(csw::complemento_ende_destinatario_cbsibs, d.ender.xCpl);
            campo(csw::bairro_destinatario_cbsibs, d.ender.xBairro);
            campo(csw::cep_destinatario_cbsibs, d.ender.endNac.CEP);
            campo(csw::cidade_destinatario_cbsibs, nome);
            campo(csw::uf_destinatario_cbsibs, uf);
            campo(csw::pais_destinatario_cbsibs, d.xPais);
            campo(csw::email_destinatario_cbsibs, d.email);
        }
    }
    Document().SetRoot(g.fechar());
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

TtpXML TNFSeR_SigISSWeb::IdentificarXmlNFSe(const QString& AArquivo) {
    static const QRegularExpression numero(QStringLiteral(R"re(<([A-Za-z_][\w.-]*:)?numero_nf[\s/>])re"));
    return AArquivo.contains(numero) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
}

QString TNFSeR_SigISSWeb::NormatizarXml(const QString& XML) {
    return TNFSeRClass::NormatizarXml(semDeclaracaoSw(XML).trimmed());
}

bool TNFSeR_SigISSWeb::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const NoSw raiz = IniciarLeitura();
        ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

double TNFSeR_SigISSWeb::ValorDaNota(NoSw N, const Campo& c, double atual) {
    const QString t = laSw::texto(N, c).trimmed();
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.')))
        return decimalLido(N, c, atual);
    if (t.isEmpty())
        return 0;
    if (onlyDigits(t) != t) {
        anotar(c.tagTexto(), QStringLiteral("'%1' não é um valor").arg(t));
        return atual;
    }
    // Digits alone: the last two are the cents.
    const QString d = t.rightJustified(3, QLatin1Char('0'));
    return (d.left(d.size() - 2) + QLatin1Char('.') + d.right(2)).toDouble();
}

QDateTime TNFSeR_SigISSWeb::DataDaNota(NoSw N, const Campo& c, const QDateTime& atual) {
    const QString t = laSw::texto(N, c).trimmed();
    if (t.isEmpty())
        return QDateTime();
    QDateTime d;
    if (laSw::dataBrasileira(t, FusoDaCidade(), d))
        return d;
    anotar(c.tagTexto(), QStringLiteral("'%1' não é uma data dd/mm/aaaa").arg(t));
    return atual;
}

void TNFSeR_SigISSWeb::LerTomador(NoSw N) {
    TDadosTomador& t = NFSe->Tomador;
    const QString exterior = laSw::texto(N, csw::exterior_dest).trimmed();
    t.IdentificacaoTomador.CpfCnpj = laSw::texto(N, csw::cnpj_cpf_destinatario);
    // Abroad only when the document says so; no flag reads by the document, as "0" does.
    if (!exterior.isEmpty() && exterior != QLatin1String("0"))
        t.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaPais;
    else
        t.IdentificacaoTomador.Tipo = t.IdentificacaoTomador.CpfCnpj.trimmed().size() == 14
                                          ? TTipoPessoa::tpPJdoMunicipio
                                          : TTipoPessoa::tpPF;
    t.IdentificacaoTomador.InscricaoEstadual = laSw::texto(N, csw::ie_destinatario);
    t.IdentificacaoTomador.InscricaoMunicipal = laSw::texto(N, csw::im_destinatario);
    t.RazaoSocial = laSw::texto(N, csw::razao_social_destinatario);
    t.Endereco.Endereco = laSw::texto(N, csw::endereco_destinatario);
    t.Endereco.Numero = laSw::texto(N, csw::numero_ende_destinatario);
    t.Endereco.Complemento = laSw::texto(N, csw::complemento_ende_destinatario);
    t.Endereco.Bairro = laSw::texto(N, csw::bairro_destinatario);
    t.Endereco.CEP = laSw::texto(N, csw::cep_destinatario);
    t.Endereco.xMunicipio = laSw::texto(N, csw::cidade_destinatario);
    t.Endereco.UF = laSw::texto(N, csw::uf_destinatario);
    t.Endereco.xPais = laSw::texto(N, csw::pais_destinatario);
    t.Contato.Telefone = laSw::texto(N, csw::fone_destinatario);
    t.Contato.Email = laSw::texto(N, csw::email_destinatario);
}

bool TNFSeR_SigISSWeb::LerXmlNfse(NoSw N) {
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    TDadosPrestador& p = x.Prestador;
    p.IdentificacaoPrestador.CpfCnpj = laSw::texto(N, csw::cnpj_cpf_prestador);
    p.IdentificacaoPrestador.Tipo = laSw::texto(N, csw::pessoa_prestador).trimmed() == QLatin1String("J")
                                        ? TTipoPessoa::tpPJdoMunicipio
                                        : TTipoPessoa::tpPF;
    p.IdentificacaoPrestador.InscricaoEstadual = laSw::texto(N, csw::ie_prestador);
    p.IdentificacaoPrestador.InscricaoMunicipal = laSw::texto(N, csw::im_prestador);
    p.RazaoSocial = laSw::texto(N, csw::razao_social_prestador);
    p.Endereco.Endereco = laSw::texto(N, csw::endereco_prestador);
    p.Endereco.Numero = laSw::texto(N, csw::numero_ende_prestador);
    p.Endereco.Bairro = laSw::texto(N, csw::bairro_prestador);
    p.Endereco.CEP = laSw::texto(N, csw::cep_prestador);
    p.Endereco.xMunicipio = laSw::texto(N, csw::cidade_prestador);
    p.Endereco.UF = laSw::texto(N, csw::uf_prestador);
    p.Contato.Telefone = laSw::texto(N, csw::fone_prestador);
    p.Contato.Email = laSw::texto(N, csw::email_prestador);
    LerTomador(N);
    x.Numero = laSw::texto(N, csw::numero_nf);
    x.SeriePrestacao = laSw::texto(N, csw::serie);
    x.DataEmissao = DataDaNota(N, csw::data_emissao, x.DataEmissao);
    x.Servico.xFormaPagamento = laSw::texto(N, csw::forma_de_pagamento);
    x.Servico.Discriminacao = SemQuebras(laSw::texto(N, csw::descricao));
    LerItensDiscriminacao(x.Servico.Discriminacao);
    x.Servico.ItemListaServico = laSw::texto(N, csw::id_codigo_servico);
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    TValores& v = x.Servico.Valores;
    v.ValorServicos = ValorDaNota(N, csw::valor_nf, v.ValorServicos);
    v.ValorDeducoes = ValorDaNota(N, csw::deducao, v.ValorDeducoes);
    v.ValorLiquidoNfse = ValorDaNota(N, csw::valor_servico, v.ValorLiquidoNfse);
    const QString retido = laSw::texto(N, csw::iss_retido).trimmed();
    v.IssRetido = retido == QLatin1String("S")   ? TnfseSituacaoTributaria::stRetencao
                  : retido == QLatin1String("F") ? TnfseSituacaoTributaria::stRetidoForaMunicipio
                  : retido == QLatin1String("D") ? TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido
                                                 : TnfseSituacaoTributaria::stNormal;
    x.NaturezaOperacao = retido == QLatin1String("F") || retido == QLatin1String("D")
                             ? TnfseNaturezaOperacao::no2
                             : TnfseNaturezaOperacao::no1;
    v.Aliquota = decimalLido(N, csw::aliq_iss, v.Aliquota);
    v.ValorIss = ValorDaNota(N, csw::valor_iss, v.ValorIss);
    v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : DecimalExato();
    const std::tuple<const Campo*, const Campo*, const Campo*, DecimalExato*, DecimalExato*> federais[] = {
        {&csw::bc_pis, &csw::aliq_pis, &csw::valor_pis, &v.AliquotaPis, &v.ValorPis},
        {&csw::bc_cofins, &csw::aliq_cofins, &csw::valor_cofins, &v.AliquotaCofins, &v.ValorCofins},
        {&csw::bc_csll, &csw::aliq_csll, &csw::valor_csll, &v.AliquotaCsll, &v.ValorCsll},
        {&csw::bc_irrf, &csw::aliq_irrf, &csw::valor_irrf, &v.AliquotaIr, &v.ValorIr},
        {&csw::bc_inss, &csw::aliq_inss, &csw::valor_inss, &v.AliquotaInss, &v.ValorInss}};
    for (const auto& [base, aliquota, valor, alvoAliquota, alvoValor] : federais) {
        v.BaseCalculo = ValorDaNota(N, *base, v.BaseCalculo);
        *alvoAliquota = decimalLido(N, *aliquota, *alvoAliquota);
        *alvoValor = ValorDaNota(N, *valor, *alvoValor);
    }
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
    x.ValoresNfse.ValorLiquidoNfse = v.ValorServicos;
    x.OptanteSimplesNacional =
        laSw::texto(N, csw::regime).trimmed() == QLatin1String("S") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    x.SituacaoNfse = laSw::texto(N, csw::cancelada).trimmed() == QLatin1String("S") ? TStatusNFSe::snCancelado
                                                                                    : TStatusNFSe::snNormal;
    x.verAplic = laSw::texto(N, csw::sistema_gerador);
    x.IdentificacaoRps.Serie = laSw::texto(N, csw::serie_rps);
    x.IdentificacaoRps.Numero = laSw::texto(N, csw::rps);
    x.CodigoVerificacao = laSw::texto(N, csw::codigo);
    x.Servico.CodigoNBS = laSw::texto(N, csw::codigo_nbs);
    x.Servico.MunicipioPrestacaoServico = laSw::texto(N, csw::cidade_local_prest);
    x.Servico.UFPrestacao = laSw::texto(N, csw::uf_local_prest);
    LerCampoLink();
    return true;
}

bool TNFSeR_SigISSWeb::LerXmlRps(NoSw N) {
    if (!N)
        return true;
    TNFSe& x = *NFSe;
    x.Prestador.IdentificacaoPrestador.CpfCnpj = laSw::texto(N, csw::cnpj_cpf_prestador);
    LerTomador(N);
    x.Numero = laSw::texto(N, csw::numero_nf);
    x.SeriePrestacao = laSw::texto(N, csw::serie);
    x.DataEmissao = DataDaNota(N, csw::data_emissao, x.DataEmissao);
    x.Servico.Discriminacao = SemQuebras(laSw::texto(N, csw::descricao));
    x.Servico.ItemListaServico = laSw::texto(N, csw::id_codigo_servico);
    TValores& v = x.Servico.Valores;
    v.ValorServicos = decimalLido(N, csw::valor_nf, v.ValorServicos);
    v.ValorDeducoes = decimalLido(N, csw::deducao, v.ValorDeducoes);
    v.ValorLiquidoNfse = decimalLido(N, csw::valor_servico, v.ValorLiquidoNfse);
    v.IssRetido = laSw::texto(N, csw::iss_retido).trimmed() == QLatin1String("S")
                      ? TnfseSituacaoTributaria::stRetencao
                      : TnfseSituacaoTributaria::stNormal;
    v.Aliquota = decimalLido(N, csw::aliq_iss, v.Aliquota);
    v.ValorIss = decimalLido(N, csw::valor_iss, v.ValorIss);
    const std::pair<const Campo*, DecimalExato*> federais[] = {
        {&csw::bc_pis, &v.BaseCalculo},         {&csw::aliq_pis, &v.AliquotaPis},
        {&csw::valor_pis, &v.ValorPis},         {&csw::bc_cofins, &v.BaseCalculo},
        {&csw::aliq_cofins, &v.AliquotaCofins}, {&csw::valor_cofins, &v.ValorCofins},
        {&csw::bc_csll, &v.BaseCalculo},        {&csw::aliq_csll, &v.AliquotaCsll},
        {&csw::valor_csll, &v.ValorCsll},       {&csw::bc_irrf, &v.BaseCalculo},
        {&csw::aliq_irrf, &v.AliquotaIr},       {&csw::valor_irrf, &v.ValorIr},
        {&csw::bc_inss, &v.BaseCalculo},        {&csw::aliq_inss, &v.AliquotaInss},
        {&csw::valor_inss, &v.ValorInss}};
    for (const auto& [c, alvo] : federais)
        *alvo = decimalLido(N, *c, *alvo);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    x.verAplic = laSw::texto(N, csw::sistema_gerador);
    x.IdentificacaoRps.Serie = laSw::texto(N, csw::serie_rps);
    x.IdentificacaoRps.Numero = laSw::texto(N, csw::rps);
    x.Servico.CodigoNBS = laSw::texto(N, csw::codigo_nbs);
    // What the writer derives from the note comes back, so that an RPS read and sent again is the same.
    x.Servico.xFormaPagamento = laSw::texto(N, csw::forma_de_pagamento);
    if (laSw::texto(N, csw::exterior_prestacao_servico).trimmed() == QLatin1String("0"))
        x.Servico.CodigoPais = kBrasilSw;
    x.Servico.xPais = laSw::texto(N, csw::pais_local_prest);
    x.Servico.MunicipioPrestacaoServico = laSw::texto(N, csw::cidade_local_prest);
    x.Servico.UFPrestacao = laSw::texto(N, csw::uf_local_prest);
    LerObra(N);
    LerIntermediario(N);
    return true;
}

void TNFSeR_SigISSWeb::LerObra(NoSw N) {
    TDadosConstrucaoCivil& o = NFSe->ConstrucaoCivil;
    o.Endereco.CEP = laSw::texto(N, csw::cep_obra);
    o.Endereco.xMunicipio = laSw::texto(N, csw::cidade_obra);
    o.Endereco.UF = laSw::texto(N, csw::uf_obra);
    o.Endereco.Bairro = laSw::texto(N, csw::bairro_obra);
    o.Endereco.Endereco = laSw::texto(N, csw::logradouro_obra);
    o.Endereco.Numero = laSw::texto(N, csw::logradouro_numero_obra);
    o.Art = laSw::texto(N, csw::insc_imobiliaria_fiscal_obra);
    o.CodigoObra = laSw::texto(N, csw::cno_obra);
    if (laSw::texto(N, csw::exterior_obra).trimmed() == QLatin1String("0"))
        o.Endereco.CodigoPais = kBrasilSw;
}

void TNFSeR_SigISSWeb::LerIntermediario(NoSw N) {
    TDadosIntermediario& m = NFSe->Intermediario;
    m.Identificacao.CpfCnpj = laSw::texto(N, csw::cnpj_cpf_intermediario);
    m.Identificacao.InscricaoEstadual = laSw::texto(N, csw::ie_intermediario);
    m.Identificacao.InscricaoMunicipal = laSw::texto(N, csw::im_intermediario);
    m.RazaoSocial = laSw::texto(N, csw::razao_social_intermediario);
    m.Endereco.Endereco = laSw::texto(N, csw::endereco_intermediario);
    m.Endereco.Numero = laSw::texto(N, csw::numero_ende_intermediario);
    m.Endereco.Complemento = laSw::texto(N, csw::complemento_ende_intermediario);
    m.Endereco.Bairro = laSw::texto(N, csw::bairro_intermediario);
    m.Endereco.CEP = laSw::texto(N, csw::cep_intermediario);
    m.Endereco.xMunicipio = laSw::texto(N, csw::cidade_intermediario);
    m.Endereco.UF = laSw::texto(N, csw::uf_intermediario);
    m.Endereco.xPais = laSw::texto(N, csw::pais_intermediario);
    m.Contato.Telefone = laSw::texto(N, csw::fone_intermediario);
    m.Contato.Email = laSw::texto(N, csw::email_intermediario);
    if (laSw::texto(N, csw::exterior_intermediario).trimmed() == QLatin1String("0"))
        m.Endereco.CodigoPais = kBrasilSw;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceSigISSWeb::Tabela() const {
    return &clienteSigISSWeb();
}

void TRUVeNFSeXWebserviceSigISSWeb::IncluirCabecalhoHttp() {
    if (FpMetodo == TMetodo::tmGerarToken || !FPHttpClient)
        return;
    // The token holds its scheme as the city gave it.
    IncluirAutorizacaoToken(QString());
}

QString TRUVeNFSeXWebserviceSigISSWeb::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                      const QStringList& Namespaces,
                                                      const QString& SoapHeader) {
    const QString r = TRUVeNFSeXWebserviceRest::MontarEnvelope(Message, SoapAction, Namespaces, SoapHeader);
    // The RPS declares ISO-8859-1: its bytes are in that code page.
    if (FpMetodo == TMetodo::tmGerar)
        FPEnvioUtf8 = false;
    return r;
}

QString TRUVeNFSeXWebserviceSigISSWeb::TratarXmlRetornado(const QString& aXML) {
    if (aXML.contains(QLatin1Char('<')) && aXML.contains(QLatin1Char('>')))
        return TRUVeNFSeXWebserviceRest::TratarXmlRetornado(aXML);
    const QString texto = aXML.trimmed();
    if (texto.isEmpty())
        return QString();
    // A plain text is one message, written as a text node: whatever it holds stays text.
    TRUVeXmlDocument doc(retSw::a.tagTexto());
    TRUVeXmlNode* e = doc.Root()->AddChild(retSw::erros.tagTexto())->AddChild(retSw::erro.tagTexto());
    e->AddChild(retSw::codigo.tagTexto());
    e->AddChild(retSw::descricao.tagTexto())->SetContent(texto);
    e->AddChild(retSw::correcao.tagTexto());
    return QString::fromUtf8(doc.Root()->OuterXml());
}

QStringList TRUVeNFSeXWebserviceSigISSWeb::SegredosDerivados() const {
    QStringList r;
    if (FpMetodo != TMetodo::tmGerarToken || FPRetorno.isEmpty())
        return r;
    // The token being received, in a plain answer or inside markup: the whole text and each value after
    // the word, wherever it stands alone.
    if (const QString t = providers::TRUVeNFSeProviderSigISSWeb::TokenDoTexto(FPRetorno); !t.isEmpty())
        r << t;
    static const QRegularExpression valor(QStringLiteral(R"re(Bearer\s+([^\s<>"&]{8,}))re"));
    for (auto m = valor.globalMatch(FPRetorno); m.hasNext();)
        r << m.next().captured(1);
    return r;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderSigISSWeb::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("|");
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaLote = false;
    g.ConsultaNFSe = false;
    g.CancPreencherMotivo = true;
    // The password travels inside the login's JSON body: masked also in its escaped form.
    g.FormasSegredo |= fsJson;
    TRUVeNFSeXAutenticacao& a = g.Autenticacao();
    a.RequerCertificado = false;
    a.RequerLogin = true;
    a.RequerToken = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarUnitario = s.GerarToken = s.ConsultarRps = s.CancelarNfse = true;
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

namespace {

struct TributacaoSw {
    TTributacao valor;
    const char* codigo;
    const char* descricao;
};

const TributacaoSw kTributacoesSw[] = {
    {TTributacao::ttIsentaISS, "1", "1 - Isenta de ISS"},
    {TTributacao::ttImune, "2", "2 - Imune"},
    {TTributacao::ttExigibilidadeSusp, "3", "3 - Exigibilidade Susp.Dec.J/Proc.A"},
    {TTributacao::ttTributavel, "4", "4 - Tributável"},
    {TTributacao::ttNaoIncidencianoMunic, "5", "5 - Não Incidência no Município"},
    {TTributacao::ttTributavelSN, "6", "6 - Tributável S.N."},
    {TTributacao::ttTributavelFixo, "7", "7 - Tributável Fixo"},
    {TTributacao::ttNaoTributavel, "8", "8 - Não Tributável"},
    {TTributacao::ttMEI, "9", "9 - Micro Empreendedor Individual(MEI)"},
};

} // namespace

QString TRUVeNFSeProviderSigISSWeb::TributacaoToStr(TTributacao t) {
    for (const TributacaoSw& r : kTributacoesSw)
        if (r.valor == t)
            return QString::fromLatin1(r.codigo);
    return QString();
}

TTributacao TRUVeNFSeProviderSigISSWeb::StrToTributacao(bool& ok, const QString& s) {
    for (const TributacaoSw& r : kTributacoesSw)
        if (s.trimmed().compare(QLatin1String(r.codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return r.valor;
        }
    ok = false;
    return TTributacao::ttIsentaISS;
}

QString TRUVeNFSeProviderSigISSWeb::TributacaoDescricao(TTributacao t) {
    for (const TributacaoSw& r : kTributacoesSw)
        if (r.valor == t)
            return QString::fromUtf8(r.descricao);
    return QString();
}

QString TRUVeNFSeProviderSigISSWeb::TokenDoTexto(const QString& ATexto) {
    return ATexto.contains(QLatin1String("Bearer")) ? TokenEmTexto(ATexto, true) : QString();
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderSigISSWeb::InstanciarClienteWebservice(TMetodo M) {
    QString url = URLDoMetodo(M);
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return std::make_unique<TRUVeNFSeXWebserviceSigISSWeb>(&Owner(), M, url + FpPath);
}

QString TRUVeNFSeProviderSigISSWeb::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression conteudo(
        QStringLiteral(R"re(<notafiscal(?:\s[^>]*)?>(.*)</notafiscal>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = conteudo.match(ARps);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderSigISSWeb::Resposta(TNFSeWebserviceResponse& R) {
    std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R);
    if (!doc)
        return doc;
    const NoSw raiz = doc->Root();
    const QString dentro = talvex::dfe::textoDe(raiz).trimmed();
    // A document carried escaped as its root's text: read once from that text.
    if (filhosElementoSw(raiz) == 0 && dentro.startsWith(QLatin1Char('<'))) {
        auto interno = std::make_unique<TRUVeXmlDocument>();
        try {
            interno->LoadFromXml(dentro);
        } catch (const std::exception& e) {
            AdicionarFalhaLeitura(R, e, true);
            return nullptr;
        }
        if (!interno->Root()) {
            AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
            return nullptr;
        }
        return interno;
    }
    return doc;
}

void TRUVeNFSeProviderSigISSWeb::LerMensagensRetorno(NoSw raiz, TNFSeWebserviceResponse& R) {
    NoSw lista = laSw::filho(raiz, retSw::erros.tag);
    if (!lista)
        lista = raiz;
    for (NoSw item : talvex::dfe::filhosQualquerNs(lista, retSw::erro.tagTexto())) {
        const QString descricao = laSw::texto(item, retSw::descricao).trimmed();
        if (descricao == kSucessoSw)
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().New();
        e->Codigo = laSw::texto(item, retSw::codigo).trimmed();
        e->Descricao = descricao;
    }
}

// --- the login ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // A new login forgets the token it replaces.
    R.Token.clear();
    R.DataExpiracao = QDateTime();
    if (e.WSUser.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X119"), QStringLiteral("Emitente.WSUser não informado."));
        return;
    }
    if (e.WSSenha.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X120"), QStringLiteral("Emitente.WSSenha não informada."));
        return;
    }
    // The city's login is the company's CNPJ or CPF, sent as its digits; a user name without any goes as
    // it was typed, never as an empty login.
    QString login = onlyDigits(e.WSUser);
    if (login.isEmpty())
        login = e.WSUser.trimmed();
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("login"), login);
    o.AddPair(QStringLiteral("senha"), e.WSSenha);
    R.ArquivoEnvio = o.ToJSON();
    FpPath = QStringLiteral("rest/login");
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    if (std::unique_ptr<TRUVeXmlDocument> doc = Resposta(R)) {
        const NoSw descricao = descendenteSw(doc->Root(), retSw::descricao.tagTexto());
        const QString texto = descricao ? talvex::dfe::textoDe(descricao).trimmed() : QString();
        if (texto.contains(QLatin1String("Bearer"))) {
            R.Token = TokenDoTexto(texto);
            // A web page, or any text that is no token, never becomes a credential.
            if (R.Token.isEmpty())
                AdicionarErro(R, QStringLiteral("X999"),
                              QStringLiteral("A prefeitura não devolveu um token de acesso válido: %1")
                                  .arg(texto.left(120)));
        } else
            LerMensagensRetorno(doc->Root(), R);
    }
    if (R.Erros().Count() == 0 && R.Token.isEmpty())
        AdicionarErro(
            R, QStringLiteral("X203"),
            QStringLiteral("A prefeitura não devolveu um token de acesso: confira o usuário (WSUser) e a "
                           "senha (WSSenha) e chame GerarToken de novo."));
    R.Sucesso = R.Erros().Count() == 0;
}

// --- the emission ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararEmite(TNFSeEmiteResponse& R) {
    if (R.ModoEnvio != TmodoEnvio::meUnitario) {
        AdicionarErro(R, QStringLiteral("X001"),
                      QStringLiteral("O provedor SigISSWeb recebe um RPS por vez: emita no modo unitário "
                                     "(meUnitario). Nada foi enviado."));
        return;
    }
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        try {
            nota.GerarXML();
        } catch (const std::exception& e) {
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("Erro ao gerar o RPS %1: ").arg(nota.NFSe().IdentificacaoRps.Numero) +
                    QString::fromUtf8(e.what()));
            return;
        }
        const QString rps = semQuebrasSw(semDeclaracaoSw(nota.XmlRps).trimmed());
        nota.XmlRps = kDeclaracaoSw + rps;
        GravarArquivoRps(nota);
        mensagem += rps;
    }
    R.ArquivoEnvio = kDeclaracaoSw + mensagem;
    FpPath = QStringLiteral("rest/nfes");
}

void TRUVeNFSeProviderSigISSWeb::GuardarNota(NoSw raiz, TNFSeWebserviceResponse& R,
                                             const QString& rpsPedido) {
    const QString numero = laSw::texto(raiz, csw::numero_nf).trimmed();
    const QString rps = laSw::texto(raiz, csw::rps).trimmed();
    if (numero.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X203"),
            QStringLiteral("A prefeitura respondeu sem o número da NFS-e (numero_nf): nada foi gravado."));
        return;
    }
    if (rps != rpsPedido.trimmed()) {
        AdicionarErro(
            R, QStringLiteral("X203"),
            QStringLiteral("A prefeitura devolveu a NFS-e %1 do RPS %2, e o RPS pedido é o %3: nada foi "
                           "gravado. Consulte a NFS-e pelo RPS antes de enviar de novo.")
                .arg(numero, rps, rpsPedido.trimmed()));
        return;
    }
    TNotaFiscal* nota =
        AtribuirXmlNFSe(Owner().NotasFiscais().FindByRps(rps), QString::fromUtf8(raiz->OuterXml()));
    if (nota)
        GravarArquivoNFSe(*nota);
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoNota(TNFSeWebserviceResponse& R, const QString& rpsPedido,
                                                   TNFSeCancelamento* ACancelamento) {
    std::unique_ptr<TRUVeXmlDocument> doc = Resposta(R);
    if (!doc)
        return;
    const NoSw raiz = doc->Root();
    R.CodigoVerificacao = laSw::texto(raiz, csw::codigo);
    R.NumeroNota = laSw::texto(raiz, csw::numero_nf);
    R.SerieNota = laSw::texto(raiz, csw::serie);
    R.NumeroRps = laSw::texto(raiz, csw::rps);
    R.SerieRps = laSw::texto(raiz, csw::serie_rps);
    QDateTime d;
    if (laSw::dataBrasileira(laSw::texto(raiz, csw::data_emissao).trimmed(), FusoDaCidade(), d))
        R.Data = d;
    if (ACancelamento && laSw::texto(raiz, csw::cancelada) == QLatin1String("S")) {
        if (laSw::dataBrasileira(laSw::texto(raiz, csw::data_canc).trimmed(), FusoDaCidade(), d))
            ACancelamento->DataHora = d;
        ACancelamento->Motivo = laSw::texto(raiz, csw::motivo_canc);
    }
    LerMensagensRetorno(raiz, R);
    if (R.Erros().Count() == 0)
        GuardarNota(raiz, R, rpsPedido);
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    TratarRetornoNota(R, notas.Count() > 0 ? notas[0]->NFSe().IdentificacaoRps.Numero : QString(), nullptr);
}

// --- the query by RPS --------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    if (R.SerieRps.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X103"), QStringLiteral("Série do Rps não informada."));
        return;
    }
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("rest/nfes/pegaxml/") + SegmentoCaminho(R.NumeroRps.trimmed()) +
             QStringLiteral("/serierps/") + SegmentoCaminho(R.SerieRps.trimmed());
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    const QString pedido = R.NumeroRps;
    TratarRetornoNota(R, pedido, &R.Cancelamento());
}

// --- the cancellation --------------------------------------------------------------------------------------

void TRUVeNFSeProviderSigISSWeb::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& i = R.InfCancelamento();
    if (i.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (i.SerieNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X112"), QStringLiteral("Série da NFSe não informada."));
        return;
    }
    if (i.MotCancelamento.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
        return;
    }
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("rest/nfes/cancela/") + SegmentoCaminho(i.NumeroNFSe.trimmed()) +
             QStringLiteral("/serie/") + SegmentoCaminho(i.SerieNFSe.trimmed()) + QStringLiteral("/motivo/") +
             SegmentoCaminho(i.MotCancelamento.trimmed());
}

void TRUVeNFSeProviderSigISSWeb::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    std::unique_ptr<TRUVeXmlDocument> doc = Resposta(R);
    if (!doc)
        return;
    const NoSw raiz = doc->Root();
    R.Protocolo = laSw::texto(raiz, csw::protocolo);
    R.Situacao = laSw::texto(raiz, csw::codigoStatus);
    LerMensagensRetorno(raiz, R);
    // An answer that neither confirms nor refuses (a web page) is no cancellation.
    bool sucesso = false;
    const NoSw lista = laSw::filho(raiz, retSw::erros.tag);
    for (NoSw item : talvex::dfe::filhosQualquerNs(lista ? lista : raiz, retSw::erro.tagTexto()))
        sucesso = sucesso || laSw::texto(item, retSw::descricao).trimmed() == kSucessoSw;
    if (R.Erros().Count() == 0 && !sucesso && R.Protocolo.trimmed().isEmpty() &&
        R.Situacao.trimmed().isEmpty())
        AdicionarErro(
            R, QStringLiteral("X203"),
            QStringLiteral("A prefeitura não confirmou o cancelamento da NFS-e %1: consulte a NFS-e "
                           "antes de pedir de novo.")
                .arg(R.InfCancelamento().NumeroNFSe.trimmed()));
}

void registrarProvedorSigISSWeb(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSigISSWeb>(ARegistro, QStringLiteral("TRUVeNFSeProviderSigISSWeb"));
}

} // namespace providers

} // namespace talvex::nfse
