/*
 * Turns a note into the city's RPS and reads it back, writes the requests around it, and joins the
 * note the city returns to the RPS it came from. One set of hooks serves both writer and reader,
 * so a name changed in the layout tree has to hold in both directions. A send passes through
 * PrepararEmite, which checks the service codes, before GerarMsgDadosEmite fills ArquivoEnvio. The
 * queries and the cancellation share Escrever with the batch, and missing input is recorded as an
 * error that leaves the request unwritten. MontarCompNfse composes the stored document, which
 * LerXml accepts as a note and MontarCompNfse itself can take again as the source of the RPS part.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_equiplano.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_equiplano.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

namespace cEqp = campos::equiplano;
namespace grEqp = campos::equiplano::Grupo;

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_Equiplano::DividirCodigo(const QString& ACodigo, int& AItem, int& ASubItem) {
    const QString d = onlyDigits(ACodigo);
    // Reading the digits as a number drops leading zeros, so "07.02" and "7.02" both become 702.
    // No digits, or more than a 64-bit number holds, gives 0 and is refused by the test below;
    // AItem and ASubItem are then left untouched.
    const qint64 n = d.isEmpty() ? 0 : d.toLongLong();
    if (n < 10)
        return false;
    const QString s = QString::number(n);
    // The size of the number tells how wide the item is: 702 gives item 7 and sub-item 2, 1401
    // gives item 14 and sub-item 1. Digits past the sub-item are ignored, so 140101 also gives 14
    // and 1.
    const int largura = n < 1000 ? 1 : 2;
    AItem = s.left(largura).toInt();
    ASubItem = s.mid(largura, 2).toInt();
    return true;
}

// The names of the RPS's tree.
struct GanchosEquiplano {
    using Item = TItemServicoCollectionItem;
    // The service's item (the first) or sub-item, from the line's code or the note's (a note of the national
    // code writes neither).
    static QVariant parteDoCodigo(const Contexto& c, bool ASub) {
        // The line's own code wins; outside a line, or when the line has none, the note's is used.
        // PrepararEmite picks codes by the same fallback, so a code that cannot be divided is
        // normally reported there as an error before this exception can break off the writing.
        const QString& nota = c.nota.Servico.ItemListaServico;
        const QString codigo =
            !c.item || c.elemento<Item>().CodServ.isEmpty() ? nota : c.elemento<Item>().CodServ;
        int item = 0, sub = 0;
        if (!TNFSeW_Equiplano::DividirCodigo(codigo, item, sub))
            throw ERUVeNFSeException(
                QStringLiteral("O código de serviço \"%1\" não pode ser dividido em item e subitem: "
                               "informe o item da lista com o subitem (por exemplo 14.01) no RPS %2.")
                    .arg(codigo, c.nota.IdentificacaoRps.Numero));
        // The two hooks call this separately, so the code is divided once for the item and once
        // for the sub-item.
        return ASub ? sub : item;
    }
    static const leiaute::Ganchos& todos() {
        static const leiaute::Ganchos g = [] {
            const auto nadaLido = [](const Contexto&, No) {};
            namespace s = cEqp::Servico;
            leiaute::Ganchos h;
            h.grupo(
                 "servicoDaNota",
                 [](const Contexto& c, const QString&) {
                     // Writes the service from the note itself instead of from a line, so inside
                     // it parteDoCodigo finds no item and takes the note's code. Nothing is read
                     // through this group.
                     return leiaute::escrever(*c.escritor, cEqp::leiautes::servicoDaNota, c.nota, todos());
                 },
                 nadaLido)
                .escritoValor("item", [](const Contexto& c) { return parteDoCodigo(c, false); })
                .escritoValor("subItem", [](const Contexto& c) { return parteDoCodigo(c, true); })
                // The line's code: item and sub-item (whole numbers, read strictly) in two digits each, or
                // the national code's first five when both are zero.
                .lido("codigoLido", [](const Contexto& c, No pai, const Campo&) {
                    const auto dois = [&](const Campo& f) {
                        // Cut to two characters and padded on the left: 7 becomes "07", 14 stays
                        // "14". An element that is absent counts as 0 and gives "00".
                        const QString n = QString::number(leiaute::inteiroLido(c, pai, f, 0)).left(2);
                        return n.rightJustified(2, QLatin1Char('0'));
                    };
                    const QString codigo = dois(s::nrServicoItem) + u'.' + dois(s::nrServicoSubItem);
                    const QString nacional = la::texto(pai, s::nrServico);
                    // Items 7 and 2 give "07.02" and the national code is not looked at. With both
                    // zero, a national code "140101" gives "14010"; without one, "00.00" itself is
                    // kept.
                    const bool doNacional = codigo == QLatin1String("00.00") && !nacional.isEmpty();
                    c.elemento<Item>().ItemListaServico =
                        doNacional ? nacional.left(5).rightJustified(5, QLatin1Char('0')) : codigo;
                });
            // The IBS/CBS codes of the national layout, only written.
            h.codigoEscrito("finalidade", finNFSeToStr)
                .codigoEscrito("consumoFinal", indFinalToStr)
                .codigoEscrito("operacaoGoverno", tpOperGovNFSeToStr)
                .codigoEscrito("enteGoverno", tpEnteGovToStr)
                .codigoEscrito("destinatario", indDestToStr);
            // Read strictly: a code the table does not know fails the reading.
            h.codigos<TnfseNaturezaOperacao>("naturezaOperacao", &NaturezaOperacaoToStr,
                                             &StrToNaturezaOperacao);
            // The service list, once more after the amounts: read by the reader from the lines read.
            h.grupo(
                "servicosLidos",
                [](const Contexto&, const QString&) { return std::unique_ptr<TRUVeXmlNode>(); },
                [](const Contexto& c, No lista) {
                    // The cast relies on these hooks being used with this layout's own reader.
                    // Without a list in the document the call is skipped, and the amounts read
                    // from the document stand instead of being replaced by the sums of the lines.
                    if (lista)
                        static_cast<TNFSeR_Equiplano*>(c.leitor)->LerServicos();
                });
            return h;
        }();
        return g;
    }
};

// Writer and reader both take their hooks from here, which keeps the two directions on the same
// names.
const leiaute::Ganchos& TNFSeW_Equiplano::Ganchos() {
    return GanchosEquiplano::todos();
}

bool TNFSeW_Equiplano::GerarXml() {
    TNFSe& x = *NFSe;
    // The digits of the number followed by the series: number "15" and series "A" give "15A". It
    // is set before the tree is written, so that the layout can use it.
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    leiaute::gerar(*this, cEqp::leiautes::rps, x, Ganchos());
    // The root exists once the tree has been written, so its namespace comes last.
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns, PrefixoPadrao);
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Equiplano::LerXml() {
    // A list of notes is read from its first entry.
    const auto nota = [](No raiz) {
        // The test is on the beginning of the name, so a list element with a longer name is
        // accepted too. An entry named by the first tag is preferred to one named by the second; a
        // list with neither leaves no root and raises below.
        if (raiz->LocalName().startsWith(QLatin1String(grEqp::listaNfs.tag)))
            raiz = la::filho(raiz, grEqp::nfs.tag) ? la::filho(raiz, grEqp::nfs.tag)
                                                   : la::filho(raiz, grEqp::nfse.tag);
        if (!raiz)
            throw ERUVeNFSeException(QStringLiteral("Arquivo xml vazio."));
        return raiz;
    };
    const auto tipo = [nota](No documento) {
        const No raiz = nota(documento);
        // One of three marks makes it a note: the composed root, a note element inside, or the
        // note's number directly under the root. The number has to be looked for because an entry
        // of a list can hold the note's elements without a further wrapper.
        const bool nfse = raiz->LocalName() == QLatin1String(grEqp::compNfse.tag) ||
                          la::filho(raiz, grEqp::nfse.tag) || la::filho(raiz, cEqp::Nfse::nrNfse.tag);
        // A root with none of those marks must be the RPS element itself; other documents are
        // refused by name instead of being read as an empty RPS.
        if (!nfse && raiz->LocalName() != QLatin1String(grEqp::rps.tag))
            throw ERUVeNFSeException(
                QStringLiteral("O documento não é um RPS nem uma NFS-e do Equiplano (elemento %1).")
                    .arg(raiz->LocalName()));
        return nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    // The entry is picked out again for the reading, so the kind and the content come from the
    // same element of a list.
    return LerPeloTipo(tipo, [this, nota](No raiz) {
        return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(nota(raiz)) : LerXmlRps(nota(raiz));
    });
}

bool TNFSeR_Equiplano::LerXmlNfse(No ANode) {
    // Set before the tree is read, so that a situation the layout itself may give is not
    // overwritten.
    NFSe->SituacaoNfse = TStatusNFSe::snNormal;
    No nfse = la::filho(ANode, grEqp::nfse.tag);
    // The note's elements may stand in a child or directly in ANode; the note's number tells the
    // second case.
    if (!nfse && la::filho(ANode, cEqp::Nfse::nrNfse.tag))
        nfse = ANode;
    if (nfse) {
        leiaute::ler(*this, nfse, cEqp::leiautes::nota, *NFSe, TNFSeW_Equiplano::Ganchos());
        // The same element is read a second time with the RPS layout, since a composed note holds
        // the city's elements and those of the RPS side by side. The net value is completed there,
        // after both readings.
        LerXmlRps(nfse);
    }
    LerCampoLink();
    return true;
}

bool TNFSeR_Equiplano::LerXmlRps(No ANode) {
    TNFSe& x = *NFSe;
    TValores& v = x.Servico.Valores;
    leiaute::ler(*this, ANode, cEqp::leiautes::rps, x, TNFSeW_Equiplano::Ganchos());
    // A net value already read is kept; zero counts as not given. With services of 1000, federal
    // withholdings of 46.50, withheld ISS of 50 and nothing else, the result is 903.50. It must
    // follow the reading of the tree, where the service list may still replace the amounts by its
    // sums.
    if (v.ValorLiquidoNfse == 0)
        v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                             v.DescontoIncondicionado - v.DescontoCondicionado;
    return true;
}

void TNFSeR_Equiplano::LerServicos() {
    // The writer sends the component's mark for a CR LF typed in a line (its text fields turn CR LF into
    // that one), and the city's mark for the note's: both are read back as CR LF, so that what is read is
    // written again to the same bytes.
    const auto* dono = dynamic_cast<const TRUVeNFSeXProvider*>(&Provider());
    // A provider that is not of this class has no settings to ask, so the mark stays empty and the
    // component's replacement is skipped.
    const QString marca = dono ? dono->Owner().Configuracoes().WebServices().QuebradeLinha : QString();
    const auto comQuebras = [&](const QString& t) {
        QString r = SemQuebras(t);
        // The test for an empty mark matters: QString::replace with an empty search text would
        // insert a CR LF around every character.
        return marca.isEmpty() ? r : r.replace(marca, QStringLiteral("\r\n"));
    };
    TDadosServico& sv = NFSe->Servico;
    TValores& v = sv.Valores;
    // The amounts are summed below, so they start from zero, and whatever the tree read into them
    // before is dropped. Two lines of 100 and 50 give services of 150. A list without lines leaves
    // them at zero and the description empty.
    v.ValorServicos = v.Aliquota = v.BaseCalculo = v.ValorIss = 0;
    sv.Discriminacao.clear();
    for (int i = 0; i < sv.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = *sv.ItemServico[i];
        it.Descricao = comQuebras(it.Descricao);
        // The quantity is set to one so that unit value and total agree.
        it.Quantidade = 1;
        it.ValorTotal = it.ValorUnitario;
        it.xItemListaServico = BuscarDescricaoServico(it.ItemListaServico);
        // The note has room for one code and one rate, and takes them from the first line; later
        // lines with another rate change the sums but not these.
        if (i == 0) {
            sv.ItemListaServico = it.ItemListaServico;
            sv.xItemListaServico = it.xItemListaServico;
            v.Aliquota = it.Aliquota;
        }
        v.ValorServicos += it.ValorUnitario;
        v.BaseCalculo += it.BaseCalculo;
        v.ValorIss += it.ValorISS;
        // The descriptions are joined with nothing between them, so a break between two lines is
        // there only if one of the texts brings it.
        sv.Discriminacao += it.Descricao;
    }
    sv.Discriminacao = comQuebras(sv.Discriminacao);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderEquiplano::Entidade() const {
    // Read from the settings at each call, so a changed city table takes effect without rebuilding
    // the provider. The trim lets a value with blanks around it pass the number check.
    return ConfigGeral.Params().ValorParametro(QStringLiteral("CodigoCidade")).trimmed();
}

void TRUVeNFSeProviderEquiplano::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    // The base checks run first and this one adds to them, so a city with several settings missing
    // gets its errors together.
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    ExigirXMLNameSpaceDaCidade(R);
    // Every request names the city by its entity in the system: without it the city refuses them all.
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,10}$"));
    const QString entidade = Entidade();
    // "123" passes; an empty value, "12a" or more than ten digits is refused, with a text that
    // tells the missing value from the malformed one.
    if (!inteiro.match(entidade).hasMatch())
        AdicionarErro(R, QStringLiteral("X006"),
                      (entidade.isEmpty()
                           ? QStringLiteral("A entidade da cidade no Equiplano não está configurada")
                           : QStringLiteral("A entidade da cidade no Equiplano (\"%1\") não é um número")
                                 .arg(entidade)) +
                          QStringLiteral(" (parâmetro CodigoCidade da tabela de cidades, em Params); "
                                         "informe-a na configuração da cidade. Nada foi enviado."));
}

void TRUVeNFSeProviderEquiplano::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // The package holds the layout v01: an RPS with the elements the system added since (the service's
    // city, the taker's municipal registration, the discount, the taxes' text, the IBS/CBS group) is
    // checked by the city alone.
    static const QRegularExpression novos(
        QStringLiteral("<(nrCidadeIbgeServico|ibsCbs|vlDesconto|dsImpostos|nrServico|cdNbs)[\\s/>]|"
                       "<tomador>(?:(?!</tomador>).)*<nrInscricaoMunicipal>"),
        QRegularExpression::DotMatchesEverythingOption);
    // The character after the name in the pattern keeps a longer name from matching:
    // "<nrServicoItem>" does not count as "<nrServico>". The municipal registration counts only
    // inside the taker, because the pattern cannot run past the taker's closing tag. Other
    // operations are checked against the schema whatever they hold.
    if (AMetodo == TMetodo::tmRecepcionar && novos.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderProprio::ValidarMensagemSchema(R, AMetodo);
}

// The RPS's content under a bare "rps": the batch's list declares nothing of its own.
QString TRUVeNFSeProviderEquiplano::AjustarPrefixoRps(const QString& ARps) {
    // The content is taken out of its old root and put under a new one, so the namespace that
    // GerarXml declared on the root does not go into the batch.
    return xmlProprio::reenraizado(ARps, grEqp::rps.tagTexto(), grEqp::rps.tagTexto());
}

void TRUVeNFSeProviderEquiplano::PrepararEmite(TNFSeEmiteResponse& R) {
    // A service code without a sub-item is refused, naming it, before anything is built.
    TNotasFiscais& notas = Owner().NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        const TDadosServico& s = notas[i]->NFSe().Servico;
        // With the national code the layout writes neither item nor sub-item, so there is nothing
        // to divide.
        if (!s.CodigoServicoNacional.trimmed().isEmpty())
            continue;
        QStringList codigos;
        // Follows the writer: below two lines the service is written from the note and so is its
        // code; from two on, each line's code counts, with the note's in place of an empty one.
        if (s.ItemServico.Count() < 2)
            codigos << s.ItemListaServico;
        else
            for (int k = 0; k < s.ItemServico.Count(); ++k)
                codigos << (s.ItemServico[k]->CodServ.isEmpty() ? s.ItemListaServico
                                                                : s.ItemServico[k]->CodServ);
        // The loop goes on after a bad code, so one attempt names all the codes to be corrected in
        // the whole batch.
        for (const QString& c : codigos) {
            int item = 0, sub = 0;
            if (!TNFSeW_Equiplano::DividirCodigo(c, item, sub))
                AdicionarErro(R, QString(),
                              QStringLiteral("O código de serviço \"%1\" do RPS %2 não pode ser dividido em "
                                             "item e subitem: informe o item da lista com o subitem (por "
                                             "exemplo 14.01).")
                                  .arg(c, notas[i]->NFSe().IdentificacaoRps.Numero));
        }
    }
    // Errors already in the response count as well, not just those found here.
    if (R.Erros().Count() == 0)
        TRUVeNFSeProviderProprio::PrepararEmite(R);
}

void TRUVeNFSeProviderEquiplano::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    if (pedido::falta(R, {{R.NumeroLote, "X111", "Número do Lote não informado."}}))
        return;
    pedido::Ganchos g;
    g.valor("versaoXml", [this](const pedido::Fonte&) {
         return ConfigMsgDados.DadosCabecalho;
     }).valor("optanteSimples", [this](const pedido::Fonte&) {
        // The batch carries one answer for all its notes, taken from the first; the list must
        // therefore hold at least one note when this runs.
        return SimNaoToStr(Owner().NotasFiscais()[0]->NFSe().OptanteSimplesNacional);
    });
    R.ArquivoEnvio = Escrever(cEqp::pedidos::lote, pedido::Fonte(R, *this, &P), ConfigMsgDados.LoteRps, g);
}

QString TRUVeNFSeProviderEquiplano::Escrever(const pedido::Pedido& APedido, const pedido::Fonte& AFonte,
                                             const TDocElement& E, pedido::Ganchos g) const {
    // The hooks came by value, so adding the entity here leaves the caller's set unchanged.
    g.valor("entidade", [this](const pedido::Fonte&) { return Entidade(); });
    // The root in the message prefix and the operation's namespace; the rest in none, an empty element short.
    pedido::Moldura m = pedido::curta();
    // With prefix "p" and element "x" the root is "p:x" and declares "xmlns:p". When the operation
    // has no namespace the declaration is left out but the prefix stays in the name.
    m.nomeRaiz = ConfigMsgDados.Prefixo + QLatin1Char(':') + E.DocElemento;
    if (!E.xmlns.isEmpty())
        m.raiz = {{QStringLiteral("xmlns:") + ConfigMsgDados.Prefixo, E.xmlns}};
    return pedido::escrever(APedido, AFonte, g, m);
}

void TRUVeNFSeProviderEquiplano::PrepararConsultaDoLote(TNFSeWebserviceResponse& R, const TDocElement& E) {
    // Either number is enough. With both blank the two errors are recorded together and no request
    // is written.
    if (R.Protocolo.trimmed().isEmpty() && R.NumeroLote.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X101"), QStringLiteral("Número do Protocolo não informado."));
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
        return;
    }
    // The protocol wins when both are given. The two conditions below are opposites, so the
    // request names the batch in exactly one way.
    const bool protocolo = !R.Protocolo.trimmed().isEmpty();
    pedido::Ganchos g;
    g.condicao("porProtocolo", [protocolo](const pedido::Fonte&) {
         return protocolo;
     }).condicao("porLote", [protocolo](const pedido::Fonte&) { return !protocolo; });
    R.ArquivoEnvio = Escrever(cEqp::pedidos::consultaLote, pedido::Fonte(R, *this), E, g);
}

void TRUVeNFSeProviderEquiplano::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    PrepararConsultaDoLote(R, ConfigMsgDados.ConsultarSituacao);
}

void TRUVeNFSeProviderEquiplano::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    PrepararConsultaDoLote(R, ConfigMsgDados.ConsultarLote);
}

void TRUVeNFSeProviderEquiplano::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    // The RPS is named by its own series, as it was sent.
    if (pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."},
                          {R.SerieRps, "X103", "Série do Rps não informada."}}))
        return;
    R.ArquivoEnvio =
        Escrever(cEqp::pedidos::consultaRps, pedido::Fonte(R, *this), ConfigMsgDados.ConsultarNFSeRps);
}

void TRUVeNFSeProviderEquiplano::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    if (pedido::falta(R, {{R.InfConsultaNFSe().NumeroIniNFSe, "X108", "Número da NFSe não informado."}}))
        return;
    // Set after the check, so a query refused for want of a number keeps the method it came with.
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio =
        Escrever(cEqp::pedidos::consultaNota, pedido::Fonte(R, *this), ConfigMsgDados.ConsultarNFSe);
}

void TRUVeNFSeProviderEquiplano::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    // The number and the reason are checked in one call, ahead of the writing.
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    R.ArquivoEnvio =
        Escrever(cEqp::pedidos::cancelamento, pedido::Fonte(R, *this), ConfigMsgDados.CancelarNFSe);
}

// --- the answers -------------------------------------------------------------------------------------------

QString TRUVeNFSeProviderEquiplano::MontarCompNfse(const QString& ARps, No ANfse) const {
    TRUVeXmlDocument rps;
    rps.LoadFromXml(ARps);
    // The source is either the RPS as sent or, when that is no longer at hand, a note already
    // stored; the second is found by its "nfse" element.
    No r = xmlProprio::primeiro(rps.Root(), grEqp::rps.tagTexto());
    if (!r)
        r = xmlProprio::primeiro(rps.Root(), grEqp::nfse.tagTexto());
    if (!r || !ANfse)
        throw ERUVeNFSeException(QStringLiteral("O RPS da nota não foi encontrado para compor a NFS-e."));
    TRUVeXmlDocument doc(grEqp::compNfse.tagTexto());
    doc.Root()->SetNamespace(ConfigMsgDados.XmlRps.xmlns);
    TRUVeXmlNode* nfse = doc.Root()->AddChild(grEqp::nfse.tagTexto());
    // The note's elements up to its RPS part, then the RPS's (a stored note is itself a "compNfse": its RPS
    // part is what follows the note's own elements).
    const auto elemento = [](const auto& f) { return f->NodeType() == TRUVeXmlNodeType::ntElement; };
    const auto doRps = [](const auto& f) {
        return f->LocalName() == QLatin1String(cEqp::Rps::nrRps.tag) ||
               f->LocalName() == QLatin1String(cEqp::Rps::nrEmissorRps.tag);
    };
    // Stops at the first element that belongs to the RPS part. Copying beyond it would put those
    // elements in the result twice, once from the city and once from the RPS.
    for (const auto& f : ANfse->Childrens()) {
        if (elemento(f) && doRps(f))
            break;
        if (elemento(f))
            xmlProprio::copiar(f.get(), nfse);
    }
    // Under an RPS root every element belongs to the RPS part, so the flag starts true. In a
    // stored note it starts false and turns true at the first RPS element, staying so for the
    // rest: the old note elements before it are left behind and replaced by those of ANfse.
    bool parteRps = r->LocalName() == QLatin1String(grEqp::rps.tag);
    for (const auto& f : r->Childrens())
        if (elemento(f) && (parteRps = parteRps || doRps(f)))
            xmlProprio::copiar(f.get(), nfse);
    return xmlProprio::texto(doc);
}

namespace respEqp = campos::equiplano::respostas;

respostaPropria::Ganchos TRUVeNFSeProviderEquiplano::GanchosResposta() {
    respostaPropria::Ganchos g;
    g.guardar = [this](TNotaFiscal* ANota, No ANfse) {
        // A note loaded from its stored document may have no RPS text, so the stored note serves
        // as source. This is the case MontarCompNfse handles by looking for "nfse". The hook holds
        // this provider, which must outlive the returned set.
        const QString origem = ANota->XmlRps.isEmpty() ? ANota->XmlNfse() : ANota->XmlRps;
        return AtribuirXmlNFSe(ANota, MontarCompNfse(origem, ANfse));
    };
    return g;
}

void TRUVeNFSeProviderEquiplano::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) {
    // The description is derived from the situation just read, so it is filled in only after the
    // answer was read with success.
    if (LerRespostaPropria(R, respEqp::situacao)) {
        bool ok = false;
        R.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, R.Situacao));
    }
}

} // namespace providers

} // namespace talvex::nfse
