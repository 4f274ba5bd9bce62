#include "fiscal/nfse/nfse_r_abrasf1.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_provider.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;

namespace talvex::nfse {

namespace ra1 = campos::abrasf1;
namespace lr1 = campos::leitura::abrasf1;
namespace rr = campos::retorno;

namespace leitura_abrasf1 {

namespace la = leitura_abrasf;

using No = const TRUVeXmlNode*;

// A document number over 11 characters is a CNPJ: 14 digits, a 13-digit one given back its leading zero.
QString documento1(QString d) {
    d = d.trimmed();
    if (d.size() > 11)
        d = d.rightJustified(14, QLatin1Char('0')).left(14);
    return d;
}

// The CPF, else the CNPJ, of the group's CpfCnpj.
QString cpfCnpj1(No grupo) {
    const No cc = la::filho(grupo, ra1::CpfCnpj::grupo);
    QString d = la::texto(cc, ra1::CpfCnpj::Cpf);
    if (d.isEmpty())
        d = la::texto(cc, ra1::CpfCnpj::Cnpj);
    return documento1(d);
}

} // namespace leitura_abrasf1

using namespace leitura_abrasf1;

bool TNFSeR_ABRASFv1::LerIni() {
    return LerIniAbrasf(ini::abrasf::V1);
}

bool TNFSeR_ABRASFv1::LerXml() {
    LimparErros();
    LerEmRascunho([this] {
        lerDocumento();
        // What was noted on the way (a code a table does not know) refuses the document too: the note
        // stays as it was, unless the provider keeps the rest of what it read.
        if (!MantemLidoComAvisos())
            VerificarErros();
    });
    VerificarErros();
    return true;
}

void TNFSeR_ABRASFv1::lerDocumento() {
    const No raiz = IniciarLeitura();
    NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    if (tpXML == TtpXML::txmlNFSe)
        LerXmlNfse(raiz);
    else
        LerXmlRps(raiz);
    Document().Clear();
}

bool TNFSeR_ABRASFv1::LerXmlNfse(No ANode) {
    No base = la::filho(ANode, rr::nota::tcCompNfse);
    if (!base)
        base = ANode;
    const No nfse = la::filho(base, rr::nota::Nfse);
    LerInfNfse(nfse ? nfse : ANode);
    LerNfseCancelamento(base);
    LerNfseSubstituicao(base);
    LerCampoLink();
    return true;
}

bool TNFSeR_ABRASFv1::LerXmlRps(No ANode) {
    namespace i = ra1::InfRps;
    const No inf = la::filho(ANode, i::grupo);
    if (!inf)
        return true;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    LerIdentificacaoRps(inf);
    n.DataEmissao = LerDataEmissao(inf);
    lerCodigosDeclarados(inf, i::NaturezaOperacao, i::RegimeEspecialTributacao, i::OptanteSimplesNacional,
                         i::IncentivadorCultural);
    bool semStatus = false;
    n.StatusRps = la::codigo(
        inf, i::Status, [&p](bool& ok, const QString& t) { return p.StrToStatusRPS(ok, t); },
        p.StrToStatusRPS(semStatus, QString()));
    LerRpsSubstituido(inf);
    LerServico(inf);
    LerPrestador(inf);
    LerTomador(inf);
    LerIntermediarioServico(inf);
    LerConstrucaoCivil(inf);
    LerEventos(inf);
    LerCondicaoPagamento(inf);
    LerDestinatario(inf);
    return true;
}

QDateTime TNFSeR_ABRASFv1::LerDataHoraCancelamento(No ANode) {
    for (const Campo* c : {&ra1::Confirmacao::DataHoraCancelamento, &ra1::Confirmacao::DataHora,
                           &ra1::Confirmacao::Datahora}) {
        const QDateTime d = la::instante(ANode, *c, FusoDaCidade());
        if (d.isValid())
            return d;
    }
    return QDateTime();
}
QDateTime TNFSeR_ABRASFv1::LerDataHora(No ANode) {
    return la::instante(ANode, ra1::Confirmacao::DataHora, FusoDaCidade());
}
QDateTime TNFSeR_ABRASFv1::LerDataEmissao(No ANode) {
    return la::instante(ANode, ra1::InfNfse::DataEmissao, FusoDaCidade());
}
QDateTime TNFSeR_ABRASFv1::LerDataEmissaoRps(No ANode) {
    return la::instante(ANode, ra1::InfNfse::DataEmissaoRps, FusoDaCidade());
}
QDateTime TNFSeR_ABRASFv1::LerCompetencia(No ANode) {
    // A month (xs:gYearMonth, as some cities' schemas type it) is its first day.
    const QString mes = la::texto(ANode, ra1::InfNfse::Competencia).trimmed();
    static const QRegularExpression anoMes(QStringLiteral("^(\\d{4})-(\\d{2})(?:Z|[+-]\\d{2}:\\d{2})?$"));
    if (const QRegularExpressionMatch m = anoMes.match(mes); m.hasMatch()) {
        const QDate dia(m.captured(1).toInt(), m.captured(2).toInt(), 1);
        if (!dia.isValid())
            throw EConvertError(
                QStringLiteral("Conteúdo inválido em Competencia: '%1' não é um mês").arg(mes));
        return QDateTime(dia, QTime(0, 0));
    }
    const QDateTime d = la::instante(ANode, ra1::InfNfse::Competencia);
    return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
}

void TNFSeR_ABRASFv1::LerInfNfse(No ANode) {
    namespace i = ra1::InfNfse;
    const No inf = la::filho(ANode, lr1::InfNfse);
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    const QString identificador = Provider().GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        n.infNFSe.ID = talvex::dfe::atributo(inf, identificador);
    n.Numero = la::texto(inf, i::Numero);
    n.Link = la::texto(inf, i::LinkVisualizacaoNfse);
    if (n.Link.isEmpty())
        n.Link = la::texto(inf, i::LinkPdf);
    n.Link = la::semAmp(n.Link);
    n.CodigoVerificacao = la::texto(inf, i::CodigoVerificacao);
    n.DataEmissao = LerDataEmissao(inf);
    n.NfseSubstituida = la::texto(inf, i::NfseSubstituida);
    LerIdentificacaoRps(inf);
    LerDadosDeclarados(inf);
    // An answer that names the NFS-e by its identification holds the rest beside it.
    if (n.Prestador.IdentificacaoPrestador.CpfCnpj.isEmpty())
        LerDadosDeclarados(ANode);
}

void TNFSeR_ABRASFv1::LerDadosDeclarados(No inf) {
    namespace r = ra1::InfRps;
    TNFSe& n = *NFSe;
    n.DataEmissaoRps = LerDataEmissaoRps(inf);
    lerCodigosDeclarados(inf, r::NaturezaOperacao, r::RegimeEspecialTributacao, r::OptanteSimplesNacional,
                         r::IncentivadorCultural);
    n.Competencia = LerCompetencia(inf);
    n.NfseSubstituida = la::texto(inf, ra1::InfNfse::NfseSubstituida);
    n.OutrasInformacoes = SemQuebras(la::texto(inf, ra1::InfNfse::OutrasInformacoes));
    LerServico(inf);
    n.ValorCredito = la::decimal(inf, ra1::InfNfse::ValorCredito);
    LerPrestadorServico(inf);
    LerTomador(inf);
    LerIntermediarioServico(inf);
    LerOrgaoGerador(inf);
    LerConstrucaoCivil(inf);
}

void TNFSeR_ABRASFv1::LerServico(No ANode) {
    namespace s = ra1::Servico;
    const No g = la::filho(ANode, s::grupo);
    if (!g)
        return;
    TDadosServico& sv = NFSe->Servico;
    LerValores(g);
    sv.ItemListaServico = CompletarItemListaServico(la::texto(g, s::ItemListaServico));
    sv.xItemListaServico = BuscarDescricaoServico(sv.ItemListaServico);
    sv.CodigoCnae = la::texto(g, s::CodigoCnae);
    sv.CodigoTributacaoMunicipio = la::texto(g, s::CodigoTributacaoMunicipio);
    sv.Discriminacao = SemQuebras(la::texto(g, s::Discriminacao));
    LerItensDiscriminacao(sv.Discriminacao);
    sv.CodigoMunicipio = la::texto(g, s::CodigoMunicipio);
    if (sv.CodigoMunicipio.isEmpty())
        sv.CodigoMunicipio = la::texto(g, lr1::Servico::MunicipioPrestacaoServico);
    bool ok = false;
    const int codigo = sv.CodigoMunicipio.toInt(&ok);
    sv.MunicipioIncidencia = ok ? codigo : 0;
    sv.MunicipioPrestacaoServico.clear();
    sv.xMunicipioIncidencia.clear();
    if (sv.MunicipioIncidencia > 0) {
        QString uf, nome;
        BuscarUFNomeMunicipio(sv.MunicipioIncidencia, uf, nome);
        sv.MunicipioPrestacaoServico = sv.xMunicipioIncidencia = nome + QLatin1Char('/') + uf;
    }
    NFSe->InformacoesComplementares = SemQuebras(la::texto(g, s::InformacoesComplementares));
    LerItensServico(g);
}

void TNFSeR_ABRASFv1::LerItensServico(No ANode) {
    namespace i = ra1::ItensServico;
    for (const No item : talvex::dfe::filhosQualquerNs(ANode, QString::fromLatin1(i::nome))) {
        TItemServicoCollectionItem* it = NFSe->Servico.ItemServico.New();
        it->Descricao = la::texto(item, i::Descricao);
        it->Quantidade = la::decimal(item, i::Quantidade);
        it->ValorUnitario = la::decimal(item, i::ValorUnitario);
    }
}

void TNFSeR_ABRASFv1::LerValores(No ANode) {
    namespace v = ra1::Valores;
    const No g = la::filho(ANode, v::grupo);
    if (!g)
        return;
    TValores& x = NFSe->Servico.Valores;
    x.ValorServicos = la::decimal(g, v::ValorServicos);
    x.ValorDeducoes = la::decimal(g, v::ValorDeducoes);
    x.ValorPis = la::decimal(g, v::ValorPis);
    x.ValorCofins = la::decimal(g, v::ValorCofins);
    x.ValorInss = la::decimal(g, v::ValorInss);
    x.ValorIr = la::decimal(g, v::ValorIr);
    x.ValorCsll = la::decimal(g, v::ValorCsll);
    AtribuirIssRetido(la::texto(g, v::IssRetido));
    x.ValorIss = la::decimal(g, v::ValorIss);
    x.OutrasRetencoes = la::decimal(g, v::OutrasRetencoes);
    x.BaseCalculo = la::decimal(g, v::BaseCalculo);
    x.Aliquota = NormatizarAliquota(la::decimal(g, v::Aliquota));
    x.ValorLiquidoNfse = la::decimal(g, v::ValorLiquidoNfse);
    x.ValorIssRetido = la::decimal(g, v::ValorIssRetido);
    x.DescontoCondicionado = la::decimal(g, v::DescontoCondicionado);
    x.DescontoIncondicionado = la::decimal(g, v::DescontoIncondicionado);

    x.RetencoesFederais = x.ValorPis + x.ValorCofins + x.ValorInss + x.ValorIr + x.ValorCsll;
    if (x.ValorIssRetido == 0 && x.IssRetido == TnfseSituacaoTributaria::stRetencao)
        x.ValorIssRetido = x.ValorIss;
    // The city's own liquid value stands; it is worked out only when the document has none.
    if (x.ValorLiquidoNfse == 0)
        x.ValorLiquidoNfse = x.ValorServicos - x.RetencoesFederais - x.OutrasRetencoes - x.ValorIssRetido -
                             x.DescontoIncondicionado - x.DescontoCondicionado;
    x.ValorTotalNotaFiscal = x.ValorServicos - x.DescontoCondicionado - x.DescontoIncondicionado;
    NFSe->TipoRecolhimento = Provider().SituacaoTributariaDescricao(x.IssRetido);
}

void TNFSeR_ABRASFv1::lerCodigosDeclarados(No inf, const Campo& natureza, const Campo& regime,
                                           const Campo& optante, const Campo& incentivador) {
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    // The descriptive codes of an issued note never lose it: one its table does not know is an alert.
    const la::AlertaCodigo alerta = AlertaDaNota();
    n.NaturezaOperacao = la::codigoDaNota(
        inf, natureza, [](bool& ok, const QString& t) { return StrToNaturezaOperacao(ok, t); },
        n.NaturezaOperacao, alerta);
    n.RegimeEspecialTributacao = la::codigoDaNota(
        inf, regime, [&p](bool& ok, const QString& t) { return p.StrToRegimeEspecialTributacao(ok, t); },
        n.RegimeEspecialTributacao, alerta);
    const auto simNao = [&p](bool& ok, const QString& t) { return p.StrToSimNao(ok, t); };
    n.OptanteSimplesNacional = la::codigoDaNota(inf, optante, simNao, TnfseSimNao::snNao, alerta);
    n.IncentivadorCultural = la::codigoDaNota(inf, incentivador, simNao, TnfseSimNao::snNao, alerta);
}

TTipoRPS TNFSeR_ABRASFv1::tipoRps(No g, const Campo& c) {
    IRUVeNFSeXProvider& p = Provider();
    bool semTipo = false;
    return la::codigo(
        g, c, [&p](bool& ok, const QString& t) { return p.StrToTipoRPS(ok, t); },
        p.StrToTipoRPS(semTipo, QString()));
}

void TNFSeR_ABRASFv1::LerIdentificacaoRps(No ANode) {
    namespace i = ra1::IdentificacaoRps;
    const No g = la::filho(ANode, i::grupo);
    if (!g)
        return;
    NFSe->IdentificacaoRps.Numero = la::texto(g, i::Numero);
    NFSe->IdentificacaoRps.Serie = la::texto(g, i::Serie);
    NFSe->IdentificacaoRps.Tipo = tipoRps(g, i::Tipo);
}

void TNFSeR_ABRASFv1::LerRpsSubstituido(No ANode) {
    namespace s = ra1::RpsSubstituido;
    const No g = la::filho(ANode, s::grupo);
    if (!g)
        return;
    NFSe->RpsSubstituido.Numero = la::texto(g, s::Numero);
    NFSe->RpsSubstituido.Serie = la::texto(g, s::Serie);
    NFSe->RpsSubstituido.Tipo = tipoRps(g, s::Tipo);
}

void TNFSeR_ABRASFv1::LerPrestador(No ANode) {
    if (const No g = la::filho(ANode, ra1::Prestador::grupo))
        LerIdentificacaoPrestador(g);
}

void TNFSeR_ABRASFv1::LerPrestadorServico(No ANode) {
    const No g = la::filho(ANode, ra1::PrestadorServico::grupo);
    if (!g)
        return;
    TDadosPrestador& x = NFSe->Prestador;
    LerIdentificacaoPrestador(g);
    x.RazaoSocial = la::semAmp(la::texto(g, ra1::PrestadorServico::RazaoSocial));
    x.NomeFantasia = la::texto(g, ra1::PrestadorServico::NomeFantasia);
    LerEnderecoPrestador(g, QString::fromLatin1(ra1::Endereco::grupo.nome));
    if (const No c = la::filho(g, ra1::Contato::grupo)) {
        x.Contato.Telefone = la::texto(c, ra1::Contato::Telefone.campo);
        x.Contato.Email = la::texto(c, ra1::Contato::Email.campo);
    }
}

void TNFSeR_ABRASFv1::LerIdentificacaoPrestador(No ANode) {
    No g = la::filho(ANode, campos::leitura::IdentificacaoPrestador);
    if (!g)
        g = ANode;
    TIdentificacao& x = NFSe->Prestador.IdentificacaoPrestador;
    QString d = la::texto(g, ra1::Prestador::Cnpj);
    x.CpfCnpj = d.isEmpty() ? cpfCnpj1(g) : documento1(d);
    x.InscricaoMunicipal = la::texto(g, ra1::Prestador::InscricaoMunicipal);
}

void TNFSeR_ABRASFv1::LerEnderecoPrestador(No ANode, const QString& ATag) {
    if (const No g = ANode ? talvex::dfe::filhoQualquerNs(ANode, ATag) : nullptr) {
        LerEndereco(g, NFSe->Prestador.Endereco);
        NFSe->Prestador.Endereco.CodigoPais = la::inteiro(g, ra1::Endereco::CodigoPais.campo);
    }
}

void TNFSeR_ABRASFv1::LerEndereco(No g, TEndereco& x) {
    namespace e = ra1::Endereco;
    x.Endereco = la::texto(g, e::Endereco);
    if (x.Endereco.isEmpty())
        x.Endereco = la::texto(g, lr1::Endereco::EnderecoDescricao);
    x.Numero = la::texto(g, e::Numero);
    x.Complemento = la::texto(g, e::Complemento.campo);
    x.Bairro = la::texto(g, e::Bairro);
    x.CodigoMunicipio = la::texto(g, e::CodigoMunicipio);
    if (x.CodigoMunicipio.isEmpty())
        x.CodigoMunicipio = la::texto(g, lr1::Endereco::Cidade);
    x.UF = la::texto(g, e::Uf);
    if (x.UF.isEmpty())
        x.UF = la::texto(g, lr1::Endereco::Estado);
    QString uf, nome;
    BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, nome);
    x.xMunicipio = nome;
    if (x.UF.isEmpty())
        x.UF = uf;
    x.CEP = la::texto(g, e::Cep);
}

void TNFSeR_ABRASFv1::LerTomador(No ANode) {
    const No g = la::filho(ANode, lr1::Tomador);
    if (!g)
        return;
    TDadosTomador& x = NFSe->Tomador;
    LerIdentificacaoTomador(g);
    x.RazaoSocial = la::semAmp(la::texto(g, ra1::Tomador::RazaoSocial));
    LerEnderecoTomador(g);
    if (const No c = la::filho(g, ra1::Contato::grupo)) {
        x.Contato.Telefone = la::texto(c, ra1::Contato::Telefone.campo);
        x.Contato.Email = la::texto(c, ra1::Contato::Email.campo);
    }
}

void TNFSeR_ABRASFv1::LerIdentificacaoTomador(No ANode) {
    const No g = la::filho(ANode, ra1::IdentificacaoTomador::grupo);
    if (!g)
        return;
    TIdentificacao& x = NFSe->Tomador.IdentificacaoTomador;
    x.CpfCnpj = cpfCnpj1(g);
    x.InscricaoMunicipal = la::texto(g, ra1::IdentificacaoTomador::InscricaoMunicipal.campo);
    x.InscricaoEstadual = la::texto(g, ra1::IdentificacaoTomador::InscricaoEstadual.campo);
}

void TNFSeR_ABRASFv1::LerEnderecoTomador(No ANode) {
    if (const No g = la::filho(ANode, ra1::Endereco::grupo))
        LerEndereco(g, NFSe->Tomador.Endereco);
}

void TNFSeR_ABRASFv1::LerIntermediarioServico(No ANode) {
    const No g = la::filho(ANode, ra1::IntermediarioServico::grupo);
    if (!g)
        return;
    TDadosIntermediario& x = NFSe->Intermediario;
    x.RazaoSocial = la::texto(g, ra1::IntermediarioServico::RazaoSocial);
    x.Identificacao.CpfCnpj = cpfCnpj1(g);
    x.Identificacao.InscricaoMunicipal = la::texto(g, ra1::IntermediarioServico::InscricaoMunicipal);
}

void TNFSeR_ABRASFv1::LerOrgaoGerador(No ANode) {
    const No g = la::filho(ANode, ra1::OrgaoGerador::grupo);
    if (!g)
        return;
    NFSe->OrgaoGerador.CodigoMunicipio = la::texto(g, ra1::OrgaoGerador::CodigoMunicipio);
    NFSe->OrgaoGerador.Uf = la::texto(g, ra1::OrgaoGerador::Uf);
}

void TNFSeR_ABRASFv1::LerConstrucaoCivil(No ANode) {
    // Both spellings: the cities' and the package's.
    const No g = la::filho(ANode, lr1::ConstrucaoCivil);
    if (!g)
        return;
    NFSe->ConstrucaoCivil.CodigoObra = la::texto(g, ra1::ConstrucaoCivil::CodigoObra);
    NFSe->ConstrucaoCivil.Art = la::texto(g, ra1::ConstrucaoCivil::Art);
}

void TNFSeR_ABRASFv1::LerNfseCancelamento(No ANode) {
    if (const No g = la::filho(ANode, lr1::NfseCancelamento))
        LerConfirmacao(g);
}

void TNFSeR_ABRASFv1::LerConfirmacao(No ANode) {
    const No conf = la::filho(ANode, lr1::Confirmacao);
    if (!conf)
        return;
    LerPedido(conf);
    LerInfConfirmacaoCancelamento(conf);
    TNFSe& n = *NFSe;
    if (!n.NfseCancelamento.DataHora.isValid()) {
        n.NfseCancelamento.DataHora = LerDataHoraCancelamento(conf);
        if (n.NfseCancelamento.DataHora.isValid())
            n.SituacaoNfse = TStatusNFSe::snCancelado;
    }
}

void TNFSeR_ABRASFv1::LerPedido(No ANode) {
    const No inf = la::filho(la::filho(ANode, rr::cancelamento::Pedido), ra1::InfPedidoCancelamento::grupo);
    if (!inf)
        return;
    TPedidoCancelamento& p = NFSe->NfseCancelamento.Pedido;
    if (const No id = la::filho(inf, ra1::IdentificacaoNfse::grupo)) {
        namespace i = ra1::IdentificacaoNfse;
        p.IdentificacaoNfse.Numero = la::texto(id, i::Numero);
        p.IdentificacaoNfse.Cnpj = la::texto(id, i::Cnpj);
        p.IdentificacaoNfse.InscricaoMunicipal = la::texto(id, i::InscricaoMunicipal);
        p.IdentificacaoNfse.CodigoMunicipio = la::texto(id, i::CodigoMunicipio);
    }
    p.CodigoCancelamento = la::texto(inf, ra1::InfPedidoCancelamento::CodigoCancelamento);
}

void TNFSeR_ABRASFv1::LerInfConfirmacaoCancelamento(No ANode) {
    TNFSe& n = *NFSe;
    n.SituacaoNfse = TStatusNFSe::snNormal;
    const No inf = la::filho(ANode, rr::cancelamento::InfConfirmacaoCancelamento::nome);
    if (!inf)
        return;
    n.NfseCancelamento.Sucesso =
        la::texto(inf, ra1::Confirmacao::Sucesso).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    n.NfseCancelamento.DataHora = LerDataHora(inf);
    if (n.NfseCancelamento.DataHora.isValid())
        n.SituacaoNfse = TStatusNFSe::snCancelado;
}

void TNFSeR_ABRASFv1::LerNfseSubstituicao(No ANode) {
    const No s =
        la::filho(la::filho(ANode, rr::substituicao::NfseSubstituicao), ra1::SubstituicaoNfse::grupo);
    if (!s)
        return;
    NFSe->NfseSubstituidora = la::texto(s, ra1::SubstituicaoNfse::NfseSubstituidora);
    if (!NFSe->NfseSubstituidora.isEmpty())
        NFSe->SituacaoNfse = TStatusNFSe::snSubstituido;
}

} // namespace talvex::nfse
