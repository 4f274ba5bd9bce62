#include "fiscal/nfse/providers/proprio/nfse_provider_smarapd.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_smarapd.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/xml/xml_document.h"

#include <QCryptographicHash>
#include <QDate>
#include <initializer_list>
#include <utility>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace laSmA = leitura_abrasf;
namespace cSmA = campos::smarapd::Nfd;
namespace nSmA = campos::smarapd::Nota;
namespace gSmA = campos::smarapd::Nfd;
namespace rSmA = campos::smarapd::Retorno;
namespace pSmA = campos::smarapd::Pedido;
using talvex::dfe::GrupoWriter;
using NoSmA = const TRUVeXmlNode*;

// The provider's namespace where the city's entry gives none.
const char* const kNsSmarAPD = "http://webservice.smarapd.com.br/sil";

// The credentials, then the message as the row embeds it, in the operation element of the city's namespace.
const TTabelaCliente& clienteSmarAPD() {
    static const TTabelaCliente t{
        .declaracoesCorpo = {{"xmlns:sil", TValorCidade::vcNameSpace, kNsSmarAPD}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {nullptr, TEmbutir::emCru},
        .mensagem = {"nfd", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverEspacosEntreTags}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar, .elemento = "sil:nfdEntrada"},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "sil:nfdSaida",
             .mensagem = {"recibo", TEmbutir::emEscapado}},
            {.metodo = TMetodo::tmConsultarLinkNFSe,
             .elemento = "sil:urlNfd",
             .cabecalho = {nullptr, TEmbutir::emOmitido},
             .mensagem = {nullptr, TEmbutir::emCru}},
            {.metodo = TMetodo::tmCancelarNFSe, .elemento = "sil:nfdEntradaCancelar"},
        }};
    return t;
}

// Elements written by the XML writer, one after the other, under `raiz` (none when null).
QString elementosSmA(const char* raiz, std::initializer_list<std::pair<const char*, QString>> elementos) {
    TRUVeXmlDocument doc(QString::fromLatin1(raiz ? raiz : "x"));
    QString r;
    for (const auto& [tag, valor] : elementos) {
        TRUVeXmlNode* n = doc.Root()->AddChild(QString::fromLatin1(tag));
        n->SetContent(valor);
        r += QString::fromUtf8(n->OuterXml());
    }
    return raiz ? QString::fromUtf8(doc.Root()->OuterXml()) : r;
}

// The documents given under a new `raiz`, through the XML writer.
QString sobRaizSmA(const QString& raiz, const QByteArray& documentos) {
    TRUVeXmlDocument doc(raiz);
    doc.Root()->ImportXml(documentos);
    return QString::fromUtf8(doc.Root()->OuterXml());
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_SmarAPD::GerarXml() {
    DefinirConfiguracao();
    Opcoes().DecimalChar = QLatin1Char(',');
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    const TDadosTomador& t = x.Tomador;
    const TValores& v = x.Servico.Valores;
    x.InfID.ID = SomenteDigitos(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;

    bool okNumero = false;
    const qlonglong numero = x.Numero.trimmed().toLongLong(&okNumero);
    const QString numeronfd = okNumero && numero > 0 ? x.Numero.trimmed() : QStringLiteral("0");
    const QString documento = SomenteDigitos(t.IdentificacaoTomador.CpfCnpj);

    GrupoWriter g(*this, gSmA::nfd.tagTexto());
    const QString ns = Provider().GetConfigMsgDados().XmlRps.xmlns;
    if (!ns.isEmpty())
        g.no()->SetNamespace(ns);
    g.campo(cSmA::numeronfd, numeronfd);
    g.campo(cSmA::codseriedocumento, x.IdentificacaoRps.Serie);
    g.campo(cSmA::codnaturezaoperacao, NaturezaOperacaoToStr(x.NaturezaOperacao));
    g.campo(cSmA::codigocidade, QStringLiteral("3"));
    g.campo(cSmA::inscricaomunicipalemissor, x.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
    g.campo(cSmA::dataemissao, QVariant(x.DataEmissao));
    g.campo(cSmA::razaotomador, t.RazaoSocial);
    g.campo(cSmA::tppessoa, t.Endereco.CodigoMunicipio.trimmed() == QLatin1String("9999999")
                                ? QStringLiteral("O")
                            : documento.size() == 11 ? QStringLiteral("F")
                                                     : QStringLiteral("J"));
    g.campo(cSmA::nomefantasiatomador, t.NomeFantasia);
    g.campo(cSmA::enderecotomador, t.Endereco.Endereco);
    g.campo(cSmA::numeroendereco, t.Endereco.Numero);
    g.campo(cSmA::cidadetomador, t.Endereco.xMunicipio);
    g.campo(cSmA::estadotomador, t.Endereco.UF);
    g.campo(cSmA::paistomador, t.Endereco.xPais);
    g.campo(cSmA::fonetomador, t.Contato.Telefone);
    g.campo(cSmA::ceptomador, SomenteDigitos(t.Endereco.CEP));
    g.campo(cSmA::bairrotomador, t.Endereco.Bairro);
    g.campo(cSmA::emailtomador, t.Contato.Email);
    g.campo(cSmA::cpfcnpjtomador, documento);
    g.campo(cSmA::inscricaoestadualtomador, SomenteDigitos(t.IdentificacaoTomador.InscricaoEstadual));
    g.campo(cSmA::inscricaomunicipaltomador, SomenteDigitos(t.IdentificacaoTomador.InscricaoMunicipal));
    g.campo(cSmA::observacao, x.OutrasInformacoes);

    const TParcelasCollection& parcelas = x.CondicaoPagamento.Parcelas;
    if (parcelas.Count() > 0) {
        GrupoWriter tb(*this, gSmA::tbfatura.tagTexto());
        for (int i = 0; i < parcelas.Count(); ++i) {
            GrupoWriter f(*this, cSmA::fatura.tagTexto());
            f.campo(cSmA::numfatura, parcelas[i]->Parcela);
            f.campo(cSmA::vencimentofatura, QVariant(parcelas[i]->DataVencimento));
            f.campo(cSmA::valorfatura, parcelas[i]->Valor);
            tb.anexar(f.fechar());
        }
        if (parcelas.Count() > cSmA::fatura.ocorrenciasMax)
            wAlerta(cSmA::fatura.idTexto(), cSmA::fatura.tagTexto(), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                        QString::number(cSmA::fatura.ocorrenciasMax));
        g.anexar(tb.fechar());
    }
    {
        const QString retido = x.NaturezaOperacao == TnfseNaturezaOperacao::no400 ? QStringLiteral("i")
                               : v.IssRetido != TnfseSituacaoTributaria::stNormal &&
                                       v.IssRetido != TnfseSituacaoTributaria::stSubstituicao
                                   ? QStringLiteral("true")
                                   : QStringLiteral("false");
        GrupoWriter tb(*this, gSmA::tbservico.tagTexto());
        const TItemServicoCollection& itens = x.Servico.ItemServico;
        for (int i = 0; i < itens.Count(); ++i) {
            const TItemServicoCollectionItem& it = *itens[i];
            GrupoWriter s(*this, cSmA::servico.tagTexto());
            s.campo(cSmA::quantidade, it.Quantidade);
            s.campo(cSmA::descricao, it.Descricao);
            s.campo(cSmA::codatividade, it.CodServ);
            s.campo(cSmA::valorunitario, it.ValorUnitario);
            s.campo(cSmA::aliquota, it.Aliquota);
            s.campo(cSmA::impostoretido, retido);
            tb.anexar(s.fechar());
        }
        if (itens.Count() > cSmA::servico.ocorrenciasMax)
            wAlerta(cSmA::servico.idTexto(), cSmA::servico.tagTexto(), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                        QString::number(cSmA::servico.ocorrenciasMax));
        g.anexar(tb.fechar());
    }
    g.campo(cSmA::razaotransportadora, x.Transportadora.xNomeTrans);
    g.campo(cSmA::cpfcnpjtransportadora, SomenteDigitos(x.Transportadora.xCpfCnpjTrans));
    g.campo(cSmA::enderecotransportadora, x.Transportadora.xEndTrans);
    g.campo(cSmA::tipofrete, QStringLiteral("2"));
    g.campo(cSmA::pesoliquido, QStringLiteral("0"));
    g.campo(cSmA::pesobruto, QStringLiteral("0"));
    g.campo(cSmA::pis, v.ValorPis);
    g.campo(cSmA::cofins, v.ValorCofins);
    g.campo(cSmA::csll, v.ValorCsll);
    g.campo(cSmA::irrf, v.ValorIr);
    g.campo(cSmA::inss, v.ValorInss);
    g.campo(cSmA::descdeducoesconstrucao, v.JustificativaDeducao);
    g.campo(cSmA::totaldeducoesconstrucao, v.ValorDeducoes);
    g.campo(cSmA::tributadonomunicipio, x.TipoTributacaoRPS == TTipoTributacaoRPS::ttTribnoMun
                                            ? QStringLiteral("true")
                                            : QStringLiteral("false"));
    if (numeronfd == QLatin1String("0")) {
        g.campo(cSmA::numerort, x.IdentificacaoRps.Numero);
        g.campo(cSmA::codigoseriert, x.IdentificacaoRps.Serie);
        g.campo(cSmA::dataemissaort, QVariant(x.DataEmissaoRps.isValid() ? x.DataEmissaoRps : x.DataEmissao));
    }
    if (x.Competencia.isValid())
        g.campo(cSmA::fatorgerador, x.Competencia.date().toString(QStringLiteral("MMyyyy")));
    Document().SetRoot(g.fechar());
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_SmarAPD::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const NoSmA raiz = IniciarLeitura();
        // The city's note is an "nfdok" element, the root or its child; the word inside a text is no note.
        const bool nota = raiz->LocalName() == nSmA::nfdok.tagTexto() || laSmA::filho(raiz, nSmA::nfdok.tag);
        tpXML = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

// A date as the city writes it, dd/mm/yyyy with or without its time, or as the program's ISO form.
QDateTime TNFSeR_SmarAPD::DataLida(NoSmA no, const char* tag, const QDateTime& atual) {
    const QString t = laSmA::texto(no, tag).trimmed();
    if (t.isEmpty())
        return atual;
    QDateTime d;
    if (laSmA::dataBrasileira(t, FusoDaCidade(), d))
        return d;
    d = QDateTime::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d;
    anotar(QString::fromLatin1(tag), QStringLiteral("'%1' não é uma data").arg(t));
    return atual;
}

bool TNFSeR_SmarAPD::LerXmlRps(NoSmA r) {
    TNFSe& x = *NFSe;
    TDadosTomador& t = x.Tomador;
    TValores& v = x.Servico.Valores;
    bool ok = false;
    x.IdentificacaoRps.Serie = laSmA::texto(r, cSmA::codseriedocumento);
    x.IdentificacaoRps.Numero = laSmA::texto(r, cSmA::numerort);
    x.DataEmissaoRps = DataLida(r, cSmA::dataemissaort.tag, x.DataEmissaoRps);
    // Month and year, as the writer writes them ("032024": March 2024).
    const QString fator = laSmA::texto(r, cSmA::fatorgerador).trimmed();
    if (!fator.isEmpty()) {
        const QDate d = QDate::fromString(QStringLiteral("01") + fator, QStringLiteral("ddMMyyyy"));
        if (fator.size() == 6 && d.isValid())
            x.Competencia = QDateTime(d, QTime(0, 0));
        else
            x.Competencia = DataLida(r, cSmA::fatorgerador.tag, x.Competencia);
    }
    const QString natureza = laSmA::texto(r, cSmA::codnaturezaoperacao);
    if (!natureza.isEmpty())
        x.NaturezaOperacao = StrToNaturezaOperacao(ok, natureza);
    x.Prestador.IdentificacaoPrestador.InscricaoMunicipal = laSmA::texto(r, cSmA::inscricaomunicipalemissor);
    x.DataEmissao = DataLida(r, cSmA::dataemissao.tag, x.DataEmissao);
    t.RazaoSocial = laSmA::texto(r, cSmA::razaotomador);
    t.NomeFantasia = laSmA::texto(r, cSmA::nomefantasiatomador);
    t.IdentificacaoTomador.CpfCnpj = laSmA::texto(r, cSmA::cpfcnpjtomador);
    t.IdentificacaoTomador.InscricaoEstadual = laSmA::texto(r, cSmA::inscricaoestadualtomador);
    t.IdentificacaoTomador.InscricaoMunicipal = laSmA::texto(r, cSmA::inscricaomunicipaltomador);
    t.Endereco.Endereco = laSmA::texto(r, cSmA::enderecotomador);
    t.Endereco.Numero = laSmA::texto(r, cSmA::numeroendereco);
    t.Endereco.xMunicipio = laSmA::texto(r, cSmA::cidadetomador);
    t.Endereco.UF = laSmA::texto(r, cSmA::estadotomador);
    t.Endereco.xPais = laSmA::texto(r, cSmA::paistomador);
    t.Endereco.CEP = laSmA::texto(r, cSmA::ceptomador);
    t.Endereco.Bairro = laSmA::texto(r, cSmA::bairrotomador);
    t.Contato.Telefone = laSmA::texto(r, cSmA::fonetomador);
    t.Contato.Email = laSmA::texto(r, cSmA::emailtomador);
    t.Endereco.CodigoMunicipio = laSmA::texto(r, cSmA::tppessoa) == QLatin1String("O")
                                     ? QStringLiteral("9999999")
                                     : QStringLiteral("0");
    x.OutrasInformacoes = SemQuebras(laSmA::texto(r, cSmA::observacao));
    if (const NoSmA tb = laSmA::filho(r, gSmA::tbfatura.tag)) {
        x.CondicaoPagamento.Parcelas.Clear();
        for (NoSmA f : talvex::dfe::filhosQualquerNs(tb, cSmA::fatura.tagTexto())) {
            TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
            p.Parcela = laSmA::texto(f, cSmA::numfatura);
            p.DataVencimento = DataLida(f, cSmA::vencimentofatura.tag, QDateTime());
            p.Valor = decimalLido(f, cSmA::valorfatura, 0);
        }
    }
    if (const NoSmA tb = laSmA::filho(r, gSmA::tbservico.tag)) {
        x.Servico.ItemServico.Clear();
        for (NoSmA s : talvex::dfe::filhosQualquerNs(tb, cSmA::servico.tagTexto())) {
            TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
            it.Quantidade = decimalLido(s, cSmA::quantidade, 0);
            it.Descricao = SemQuebras(laSmA::texto(s, cSmA::descricao));
            it.CodServ = laSmA::texto(s, cSmA::codatividade);
            it.ValorUnitario = decimalLido(s, cSmA::valorunitario, 0);
            it.Aliquota = decimalLido(s, cSmA::aliquota, 0);
            it.ValorTotal = it.Quantidade * it.ValorUnitario;
            v.IssRetido = laSmA::texto(s, cSmA::impostoretido) == QLatin1String("true")
                              ? TnfseSituacaoTributaria::stRetencao
                              : TnfseSituacaoTributaria::stNormal;
        }
    }
    x.Transportadora.xNomeTrans = laSmA::texto(r, cSmA::razaotransportadora);
    x.Transportadora.xCpfCnpjTrans = laSmA::texto(r, cSmA::cpfcnpjtransportadora);
    x.Transportadora.xEndTrans = laSmA::texto(r, cSmA::enderecotransportadora);
    v.ValorPis = decimalLido(r, cSmA::pis, 0);
    v.ValorCofins = decimalLido(r, cSmA::cofins, 0);
    v.ValorCsll = decimalLido(r, cSmA::csll, 0);
    v.ValorIr = decimalLido(r, cSmA::irrf, 0);
    v.ValorInss = decimalLido(r, cSmA::inss, 0);
    v.JustificativaDeducao = laSmA::texto(r, cSmA::descdeducoesconstrucao);
    v.ValorDeducoes = decimalLido(r, cSmA::totaldeducoesconstrucao, 0);
    return true;
}

bool TNFSeR_SmarAPD::LerXmlNfse(NoSmA raiz) {
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    const NoSmA ok = laSmA::filho(raiz, nSmA::nfdok.tag);
    const NoSmA nota =
        laSmA::filho(laSmA::filho(ok ? ok : raiz, nSmA::NewDataSet.tag), nSmA::NOTA_FISCAL.tag);
    if (!nota)
        return true;
    bool conv = false;
    x.Numero = laSmA::texto(nota, nSmA::NumeroNota);
    x.CodigoVerificacao = laSmA::texto(nota, nSmA::ChaveValidacao);
    x.DataEmissaoRps = DataLida(nota, nSmA::DataEmissao.tag, x.DataEmissaoRps);
    x.DataEmissao = x.Competencia = x.dhRecebimento = x.DataEmissaoRps;
    const QString natureza = laSmA::texto(nota, nSmA::NaturezaOperacao);
    if (!natureza.isEmpty())
        x.NaturezaOperacao = StrToNaturezaOperacao(conv, natureza);
    x.OutrasInformacoes = SemQuebras(laSmA::texto(nota, nSmA::Observacao));
    x.MotivoCancelamento.clear();
    x.Intermediario.Identificacao.CpfCnpj.clear();
    if (laSmA::texto(nota, nSmA::SituacaoNf) == QLatin1String("Cancelada")) {
        x.SituacaoNfse = TStatusNFSe::snCancelado;
        x.NfseCancelamento.DataHora = x.DataEmissao;
    }
    x.IdentificacaoRps.Numero = laSmA::texto(nota, nSmA::NumeroRps);
    x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    x.InfID.ID = SomenteDigitos(x.Numero);

    // The letterhead: name; "street, number - district"; "... - city - state"; registration and document.
    TDadosPrestador& p = x.Prestador;
    p.RazaoSocial = laSmA::texto(nota, nSmA::TimbreContribuinteLinha1);
    const QString l2 = laSmA::texto(nota, nSmA::TimbreContribuinteLinha2);
    const qsizetype virgula = l2.indexOf(QLatin1Char(',')), hifen = l2.indexOf(QLatin1Char('-'));
    p.Endereco.Endereco = virgula >= 0 ? l2.left(virgula).trimmed() : QString();
    const qsizetype inicio = virgula + 1;
    p.Endereco.Numero = hifen > inicio ? l2.mid(inicio, hifen - inicio).trimmed() : QString();
    p.Endereco.Bairro = l2.mid(hifen + 1).trimmed();
    p.Endereco.Complemento.clear();
    const QString l3 = laSmA::texto(nota, nSmA::TimbreContribuinteLinha3);
    const QString resto = l3.mid(l3.indexOf(QLatin1Char('-')) + 1).trimmed();
    const qsizetype h3 = resto.indexOf(QLatin1Char('-'));
    p.Endereco.xMunicipio = h3 >= 0 ? resto.left(h3).trimmed() : QString();
    p.Endereco.UF = resto.mid(h3 + 1).trimmed();
    p.Contato.Email.clear();
    p.Contato.Telefone = laSmA::texto(nota, nSmA::TelefoneTomador);
    const QString l4 = laSmA::texto(nota, nSmA::TimbreContribuinteLinha4);
    const qsizetype doc = l4.indexOf(QLatin1String("CPF/CNPJ:"));
    p.IdentificacaoPrestador.InscricaoMunicipal = (doc >= 0 ? l4.mid(21, doc - 22) : l4.mid(21)).trimmed();
    p.IdentificacaoPrestador.CpfCnpj = doc >= 0 ? l4.mid(doc + 10).trimmed() : QString();

    TDadosTomador& t = x.Tomador;
    t.RazaoSocial = laSmA::texto(nota, nSmA::ClienteNomeRazaoSocial);
    t.IdentificacaoTomador.InscricaoMunicipal = laSmA::texto(nota, nSmA::ClienteInscricaoMunicipal);
    t.IdentificacaoTomador.CpfCnpj = laSmA::texto(nota, nSmA::ClienteCNPJCPF);
    t.Endereco.Endereco = laSmA::texto(nota, nSmA::ClienteEndereco);
    t.Endereco.Numero = laSmA::texto(nota, nSmA::ClienteNumeroLogradouro);
    t.Endereco.Bairro = laSmA::texto(nota, nSmA::ClienteBairro);
    t.Endereco.xMunicipio = laSmA::texto(nota, nSmA::ClienteCidade);
    t.Endereco.UF = laSmA::texto(nota, nSmA::ClienteUF);
    t.Endereco.CEP = laSmA::texto(nota, nSmA::ClienteCEP);
    t.Contato.Email = laSmA::texto(nota, nSmA::ClienteEmail);
    t.Contato.Telefone = laSmA::texto(nota, nSmA::ClienteFone);
    t.Endereco.TipoLogradouro.clear();
    t.Endereco.Complemento.clear();
    t.Endereco.TipoBairro.clear();
    t.Endereco.CodigoMunicipio = QStringLiteral("0");

    TValores& v = x.Servico.Valores;
    x.Servico.CodigoCnae = x.Servico.CodigoTributacaoMunicipio = laSmA::texto(nota, nSmA::CodigoAtividade);
    x.Servico.CodigoMunicipio.clear();
    v.Aliquota = decimalLido(nota, nSmA::Aliquota, 0);
    if (laSmA::texto(nota, nSmA::ImpostoRetido) == QLatin1String("true")) {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIssRetido = decimalLido(nota, nSmA::ISSQNCliente, 0);
    } else
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorPis = decimalLido(nota, nSmA::Pis, 0);
    v.ValorCofins = decimalLido(nota, nSmA::Cofins, 0);
    v.ValorInss = decimalLido(nota, nSmA::Inss, 0);
    v.ValorIr = decimalLido(nota, nSmA::Irrf, 0);
    v.ValorCsll = decimalLido(nota, nSmA::Csll, 0);
    v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
    x.Servico.Discriminacao.clear();
    LerItens(nota);
    v.ValorIss = v.ValorServicos * v.Aliquota / 100;
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse =
        v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado +
                           v.ValorIssRetido + v.RetencoesFederais);
    v.BaseCalculo = v.ValorLiquidoNfse;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    LerCampoLink();
    return true;
}

void TNFSeR_SmarAPD::LerItens(NoSmA nota) {
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    x.Servico.ItemServico.Clear();
    x.Servico.Discriminacao.clear();
    v.ValorServicos = 0;
    QStringList textos;
    for (NoSmA i : talvex::dfe::filhosQualquerNs(nota, nSmA::ITENS.tagTexto())) {
        TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
        it.Quantidade = decimalLido(i, nSmA::Quantidade, 0);
        it.ItemListaServico = laSmA::texto(i, nSmA::CodigoAtividade);
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
        it.Descricao = SemQuebras(laSmA::texto(i, nSmA::Servico));
        textos << it.Descricao;
        it.ValorUnitario = decimalLido(i, nSmA::ValorUnitario, 0);
        it.ValorTotal = decimalLido(i, nSmA::ValorTotal, 0);
        it.Aliquota = decimalLido(i, nSmA::Aliquota, 0);
        it.Tributavel = TnfseSimNao::snSim;
        if (laSmA::texto(i, nSmA::ImpostoRetido) == QLatin1String("true")) {
            v.IssRetido = TnfseSituacaoTributaria::stRetencao;
            v.ValorIssRetido = decimalLido(nota, nSmA::ISSQNCliente, 0);
        } else
            v.IssRetido = TnfseSituacaoTributaria::stNormal;
        v.Aliquota = it.Aliquota;
        v.ValorServicos += it.ValorTotal;
    }
    x.Servico.Discriminacao = textos.join(QStringLiteral("\r\n"));
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceSmarAPD::Tabela() const {
    return &clienteSmarAPD();
}

QString TRUVeNFSeXWebserviceSmarAPD::HashSenha(const QString& ASenha) {
    return QString::fromLatin1(
        QCryptographicHash::hash(EncodeWin1252(ASenha.toUpper()), QCryptographicHash::Sha1).toBase64());
}

QStringList TRUVeNFSeXWebserviceSmarAPD::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString senha = c ? c->Geral().Emitente.WSSenha.trimmed() : QString();
    return senha.isEmpty() ? QStringList() : QStringList{HashSenha(senha)};
}

QString TRUVeNFSeXWebserviceSmarAPD::MontarCredenciais() {
    QString usuario, senha;
    VerificarCredenciais(usuario, senha);
    return elementosSmA(nullptr, {{pSmA::cpfUsuario.tag, usuario}, {pSmA::hashSenha.tag, HashSenha(senha)}});
}

QString TRUVeNFSeXWebserviceSmarAPD::TratarXmlRetornado(const QString& aXML) {
    // A message quoting a tag would read as markup once decoded: the quoted tag becomes "[tag]" text.
    QString t = aXML;
    if (t.contains(QLatin1String("tag &lt;")))
        t.replace(QLatin1String("tag &lt;"), QLatin1String("tag ["))
            .replace(QLatin1String("&gt;"), QLatin1String("]"));
    return TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(t);
}

QString TRUVeNFSeXWebserviceSmarAPD::Recepcionar(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmRecepcionar), MontarCredenciais(), AMSG);
}

QString TRUVeNFSeXWebserviceSmarAPD::ConsultarLote(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString im = c ? c->Geral().Emitente.InscMun : QString();
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmConsultarLote),
                            MontarCredenciais() + elementosSmA(nullptr, {{pSmA::inscricaoMunicipal.tag, im}}),
                            AMSG);
}

QString TRUVeNFSeXWebserviceSmarAPD::ConsultarLinkNFSe(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmConsultarLinkNFSe), QString(), AMSG);
}

QString TRUVeNFSeXWebserviceSmarAPD::Cancelar(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), MontarCredenciais(), AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderSmarAPD::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador = QStringLiteral("id");
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaNFSe = false;
    g.DetalharServico = true;
    g.Autenticacao().RequerLogin = true;
    auto& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarLinkNfse = s.CancelarNfse = true;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    g.Particularidades.PermiteMaisDeUmServico = true;
    ConfigAssinar.LoteRps = ConfigAssinar.CancelarNFSe = true;
    ConfigAssinar.IncluirURI = false;
    const QString ns = ConfigWebServices.Producao().NameSpace.isEmpty()
                           ? QString::fromLatin1(kNsSmarAPD)
                           : ConfigWebServices.Producao().NameSpace;
    DefinirTodosNameSpaces(ns);
    ConfigMsgDados.LoteRps.DocElemento = QStringLiteral("tbnfd");
    ConfigMsgDados.LoteRps.InfElemento = QStringLiteral("nfd");
    ConfigMsgDados.CancelarNFSe.xmlns.clear();
    ConfigMsgDados.CancelarNFSe.DocElemento = QStringLiteral("nfd");
    ConfigMsgDados.CancelarNFSe.InfElemento = QStringLiteral("nfdEntradaCancelar");
    DefinirTodosSchemas(QStringLiteral("***"));
    ConfigSchemas.Recepcionar = QStringLiteral("WSEntradaNfd.xsd");
    ConfigSchemas.ConsultarLote = QStringLiteral("WSSaidaNfd.xsd");
    ConfigSchemas.CancelarNFSe = QStringLiteral("WSEntradaCancelar.xsd");
    ConfigSchemas.ConsultarLinkNFSe = QStringLiteral("WSUtil.xsd");
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderSmarAPD::AjustarPrefixoRps(const QString& ARps) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(ARps);
    const NoSmA raiz = doc.Root();
    const NoSmA nfd = raiz && raiz->LocalName().compare(gSmA::nfd.tagTexto(), Qt::CaseInsensitive) == 0
                          ? raiz
                          : laSmA::filho(raiz, gSmA::nfd.tag);
    if (!nfd)
        throw ERUVeNFSeException(QStringLiteral("O RPS gerado não tem o elemento nfd."));
    return sobRaizSmA(gSmA::nfd.tagTexto(), nfd->InnerXml());
}

void TRUVeNFSeProviderSmarAPD::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = sobRaizSmA(gSmA::tbnfd.tagTexto(), P.Xml.toUtf8());
}

void TRUVeNFSeProviderSmarAPD::LerMensagensRetorno(NoSmA ARaiz, TNFSeWebserviceResponse& R) {
    if (!ARaiz)
        return;
    std::vector<NoSmA> itens = talvex::dfe::filhosQualquerNs(ARaiz, rSmA::nome.tagTexto());
    if (ARaiz->LocalName() == rSmA::nome.tagTexto())
        itens.insert(itens.begin(), ARaiz);
    for (NoSmA i : itens) {
        const QString t = talvex::dfe::textoDe(i).trimmed();
        if (t.contains(QLatin1String("Erro:"))) {
            R.Erros().Add()->Descricao = t;
            continue;
        }
        const NoSmA m = laSmA::filho(i, rSmA::Codigo.tag) ? i : laSmA::filho(i, gSmA::nfd.tag);
        const QString codigo = laSmA::texto(m, rSmA::Codigo), descricao = laSmA::texto(m, rSmA::Descricao);
        if (!codigo.isEmpty() && !descricao.isEmpty()) {
            TNFSeEventoCollectionItem* e = R.Erros().Add();
            e->Codigo = codigo;
            e->Descricao = descricao;
        }
    }
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderSmarAPD::LerResposta(TNFSeWebserviceResponse& R) {
    auto doc = DocumentoDaResposta(R);
    if (doc)
        LerMensagensRetorno(doc->Root(), R);
    return doc;
}

void TRUVeNFSeProviderSmarAPD::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const auto doc = LerResposta(R);
    if (!doc)
        return;
    const NoSmA recibo = laSmA::filho(laSmA::filho(laSmA::filho(doc->Root(), rSmA::nome.tag), gSmA::nfd.tag),
                                      rSmA::recibo.tag);
    R.Protocolo = laSmA::texto(recibo, rSmA::codrecibo).trimmed();
    QDateTime d;
    const QString data = laSmA::texto(recibo, rSmA::datahora).trimmed();
    if (!data.isEmpty() && laSmA::dataBrasileira(data, FusoDaCidade(), d))
        R.Data = d;
    if (R.Erros().Count() == 0 && R.Protocolo.isEmpty())
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: a prefeitura não devolveu o recibo do lote. Consulte "
                                     "os RPS antes de enviá-los de novo."));
}

void TRUVeNFSeProviderSmarAPD::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (R.Protocolo.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        return;
    }
    R.ArquivoEnvio = elementosSmA(rSmA::recibo.tag, {{rSmA::codrecibo.tag, R.Protocolo.trimmed()}});
}

void TRUVeNFSeProviderSmarAPD::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    const auto doc = LerResposta(R);
    if (!doc)
        return;
    const NoSmA ret = laSmA::filho(doc->Root(), rSmA::nome.tag);
    const auto lotes = talvex::dfe::filhosQualquerNs(ret, gSmA::tbnfd.tagTexto());
    if (lotes.empty()) {
        if (R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    const auto notaDe = [](NoSmA t) {
        return laSmA::filho(laSmA::filho(laSmA::filho(t, nSmA::nfdok.tag), nSmA::NewDataSet.tag),
                            nSmA::NOTA_FISCAL.tag);
    };
    // Every note read into a draft before any is stored: one that cannot be read stores none.
    bool alguma = false;
    for (NoSmA t : lotes) {
        if (!notaDe(t))
            continue;
        alguma = true;
        TNFSe rascunho;
        auto leitor = InstanciarLeitorXml(rascunho);
        leitor->NFSe = &rascunho;
        leitor->Arquivo = t->OuterXmlComEscopo();
        leitor->LerXml();
    }
    if (!alguma) {
        if (R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (NoSmA t : lotes) {
        const NoSmA nota = notaDe(t);
        if (!nota)
            continue;
        R.NumeroNota = laSmA::texto(nota, nSmA::NumeroNota);
        TNotaFiscal* n = AtribuirXmlNFSe(notas.FindByRps(laSmA::texto(nota, nSmA::NumeroRps)), t);
        if (n)
            GravarArquivoNFSe(*n);
    }
}

void TRUVeNFSeProviderSmarAPD::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    if (i.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (i.SerieNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X112"), QStringLiteral("Série da NFSe não informada."));
        return;
    }
    const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
    R.ArquivoEnvio =
        elementosSmA(nullptr, {{pSmA::codigoMunicipio.tag, QString::number(g.CodigoMunicipio())},
                               {pSmA::numeroNfd.tag, i.NumeroNFSe.trimmed()},
                               {pSmA::serieNfd.tag, i.SerieNFSe.trimmed()},
                               {pSmA::inscricaoMunicipal.tag, SomenteDigitos(g.Emitente.InscMun)}});
}

void TRUVeNFSeProviderSmarAPD::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const auto doc = LerResposta(R);
    if (!doc)
        return;
    const NoSmA util = laSmA::filho(laSmA::filho(doc->Root(), rSmA::nome.tag), rSmA::util.tag);
    if (!util) {
        if (R.Erros().Count() == 0)
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    R.Link = laSmA::texto(util, rSmA::urlAutenticidade).trimmed();
    R.Protocolo.clear();
    const qsizetype chave = R.Link.toUpper().indexOf(QLatin1String("&CHAVE="));
    if (chave >= 0)
        R.Protocolo = R.Link.mid(chave + 7, 12).trimmed();
}

void TRUVeNFSeProviderSmarAPD::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    if (c.MotCancelamento.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
        return;
    }
    R.ArquivoEnvio = elementosSmA(
        gSmA::nfd.tag,
        {{cSmA::inscricaomunicipalemissor.tag,
          SomenteDigitos(Owner().Configuracoes().Geral().Emitente.InscMun)},
         {pSmA::numeronf.tag, c.NumeroNFSe.trimmed()},
         {pSmA::motivocancelamento.tag, c.MotCancelamento.trimmed()},
         {pSmA::datacancelamento.tag, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}});
}

void TRUVeNFSeProviderSmarAPD::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const auto doc = LerResposta(R);
    if (!doc)
        return;
    const NoSmA raiz = doc->Root();
    const NoSmA ret =
        raiz && raiz->LocalName() == rSmA::nome.tagTexto() ? raiz : laSmA::filho(raiz, rSmA::nome.tag);
    // An answer without the city's text confirms nothing.
    if (R.Erros().Count() == 0 && (!ret || talvex::dfe::textoDe(ret).trimmed().isEmpty()))
        AdicionarErro(R, QStringLiteral("X205"),
                      QStringLiteral("A prefeitura não confirmou o cancelamento: a resposta veio sem texto. "
                                     "Consulte a NFS-e antes de tentar de novo."));
    // The city's text without an error is its confirmation.
    R.SucessoCanc = R.Erros().Count() == 0;
}

void registrarProvedorSmarAPDProprio(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSmarAPD>(ARegistro, QStringLiteral("TRUVeNFSeProviderSmarAPD"));
}

} // namespace providers

} // namespace talvex::nfse
