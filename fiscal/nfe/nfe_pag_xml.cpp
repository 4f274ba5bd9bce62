// The cobr and pag groups: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
using namespace RUVeNFeConversao;

TNFeXmlWriter::Node TNFeXmlWriter::GerarCobr() {
    const TCobr& c = FNFe->Cobr;
    const TFat& f = c.Fat;
    const Currency zero;
    const bool temFat = !f.nFat.trimmed().isEmpty() || f.vOrig > zero || f.vDesc > zero || f.vLiq > zero;
    if (!temFat && c.Dup.Count() == 0)
        return nullptr;
    Node no = CreateElement(QStringLiteral("cobr"));
    append(no.get(), GerarFat());
    append(no.get(), GerarDup());
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarFat() {
    const TFat& f = FNFe->Cobr.Fat;
    const Currency zero;
    if (f.nFat.trimmed().isEmpty() && !(f.vOrig > zero) && !(f.vDesc > zero) && !(f.vLiq > zero))
        return nullptr;
    const int occ = Opcoes().CamposFatObrigatorios && FVersao >= 400 ? 1 : 0;
    Node no = CreateElement(QStringLiteral("fat"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("Y03"), QStringLiteral("nFat"), 1, 60, occ, f.nFat,
                      QStringLiteral("Número da fatura")));
    append(p, AddNode(T::tcDe2, QStringLiteral("Y04"), QStringLiteral("vOrig"), 1, 15, occ,
                      f.vOrig.toDouble(), QStringLiteral("Valor Original da Fatura")));
    append(p, AddNode(T::tcDe2, QStringLiteral("Y05"), QStringLiteral("vDesc"), 1, 15, occ,
                      f.vDesc.toDouble(), QStringLiteral("Valor do desconto")));
    append(p, AddNode(T::tcDe2, QStringLiteral("Y06"), QStringLiteral("vLiq"), 1, 15, occ, f.vLiq.toDouble(),
                      QStringLiteral("Valor Líquido da Fatura")));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDup() {
    Nodes r;
    const TDupCollection& l = FNFe->Cobr.Dup;
    const int occ = FVersao >= 400 ? 1 : 0;
    for (int i = 0; i < l.Count(); ++i) {
        const TDupCollectionItem& d = *l[i];
        Node no = CreateElement(QStringLiteral("dup"));
        TRUVeXmlNode* p = no.get();
        append(p, AddNode(T::tcStr, QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, occ, d.nDup,
                          QStringLiteral("Número da duplicata")));
        append(p, AddNode(T::tcDat, QStringLiteral("Y09"), QStringLiteral("dVenc"), 10, 10, occ, d.dVenc,
                          QStringLiteral("Data de vencimento")));
        append(p, AddNode(T::tcDe2, QStringLiteral("Y10"), QStringLiteral("vDup"), 1, 15, 1,
                          d.vDup.toDouble(), QStringLiteral("Valor da duplicata")));
        r.push_back(std::move(no));
    }
    if (l.Count() > 120)
        wAlerta(QStringLiteral("Y07"), QStringLiteral("dup"), QStringLiteral("Numero do item"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 120"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarPag() {
    Nodes r;
    const TpagCollection& l = FNFe->pag;
    const bool v400 = FVersao >= 400;
    if (l.Count() > 100)
        wAlerta(QStringLiteral("YA01"), QStringLiteral("pag"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 100"));
    if (!v400) {
        // Older layouts: each payment is its own pag element.
        for (int i = 0; i < l.Count(); ++i)
            r.push_back(gerarPagamento(*l[i], QStringLiteral("pag"), false));
        return r;
    }
    Node pag = CreateElement(QStringLiteral("pag"));
    for (int i = 0; i < l.Count(); ++i)
        append(pag.get(), gerarPagamento(*l[i], QStringLiteral("detPag"), true));
    append(pag.get(), AddNode(T::tcDe2, QStringLiteral("YA09"), QStringLiteral("vTroco"), 1, 15, 0,
                              l.vTroco.toDouble(), QStringLiteral("Valor do troco")));
    r.push_back(std::move(pag));
    return r;
}

TNFeXmlWriter::Node TNFeXmlWriter::gerarPagamento(const TpagCollectionItem& pg, const QString& tag,
                                                  bool v400) {
    Node no = CreateElement(tag);
    TRUVeXmlNode* p = no.get();
    if (v400)
        append(p, AddNode(T::tcStr, QStringLiteral("YA01b"), QStringLiteral("indPag"), 1, 1, 0,
                          indPagToStr(pg.indPag), QStringLiteral("Indicador da forma de pagamento")));
    append(p, AddNode(T::tcStr, QStringLiteral("YA02"), QStringLiteral("tPag"), 2, 2, 1,
                      FormaPagamentoToStr(pg.tPag), QStringLiteral("Forma de Pagamento")));
    append(p, AddNode(T::tcStr, QStringLiteral("YA02a"), QStringLiteral("xPag"), 2, 60, 0, pg.xPag,
                      QStringLiteral("Descrição da forma de Pagamento")));
    append(p, AddNode(T::tcDe2, QStringLiteral("YA03"), QStringLiteral("vPag"), 1, 15, 1, pg.vPag.toDouble(),
                      QStringLiteral("Valor do Pagamento")));
    append(p, AddNode(T::tcDat, QStringLiteral("YA03a"), QStringLiteral("dPag"), 10, 10, 0, pg.dPag,
                      QStringLiteral("Data de pagamento do Documento de Arrecadação")));
    if (!pg.CNPJPag.isEmpty() || !pg.UFPag.isEmpty()) {
        append(p, AddNode(T::tcStr, QStringLiteral("YA03c"), QStringLiteral("CNPJPag"), 14, 14, 1, pg.CNPJPag,
                          QStringLiteral("CNPJ Transacional do Pagamento")));
        append(p, AddNode(T::tcStr, QStringLiteral("YA03d"), QStringLiteral("UFPag"), 2, 2, 1, pg.UFPag,
                          QStringLiteral("UF do CNPJ do estabelecimento onde o pagamento foi "
                                         "processado/transacionado/recebido")));
    }
    if (pg.tpIntegra != TtpIntegra::tiNaoInformado) {
        Node card = CreateElement(QStringLiteral("card"));
        TRUVeXmlNode* c = card.get();
        append(c, AddNode(T::tcStr, QStringLiteral("YA04a"), QStringLiteral("tpIntegra"), 1, 1, 1,
                          tpIntegraToStr(pg.tpIntegra), QStringLiteral("Tipo de Integração para pagamento")));
        append(c, AddNode(T::tcStr, QStringLiteral("YA05"), QStringLiteral("CNPJ"), 14, 14, 0, pg.CNPJ,
                          QStringLiteral("CNPJ(MF)")));
        append(c, AddNode(T::tcStr, QStringLiteral("YA06"), QStringLiteral("tBand"), 2, 2, 0,
                          BandeiraCartaoToStr(pg.tBand), QStringLiteral("Bandeira da Operadora de Cartão")));
        append(c, AddNode(T::tcStr, QStringLiteral("YA07"), QStringLiteral("cAut"), 1, 128, 0, pg.cAut,
                          QStringLiteral("Número da Autorização")));
        append(c, AddNode(T::tcStr, QStringLiteral("YA07a"), QStringLiteral("CNPJReceb"), 14, 14, 0,
                          pg.CNPJReceb, QStringLiteral("CNPJ do beneficiário do pagamento")));
        append(c, AddNode(T::tcStr, QStringLiteral("YA07b"), QStringLiteral("idTermPag"), 0, 40, 0,
                          pg.idTermPag, QStringLiteral("Identificador do terminal de pagamento")));
        append(p, std::move(card));
    }
    return no;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerCobrPag(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    if (const TRUVeXmlNode* cobr = filho(ANode, "cobr")) {
        TCobr& c = FNFe->Cobr;
        if (const TRUVeXmlNode* fat = filho(cobr, "fat")) {
            c.Fat.nFat = texto(fat, "nFat");
            c.Fat.vOrig = talvex::dfe::valor(fat, "vOrig");
            c.Fat.vDesc = talvex::dfe::valor(fat, "vDesc");
            c.Fat.vLiq = talvex::dfe::valor(fat, "vLiq");
        }
        c.Dup.Clear();
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(cobr, "dup")) {
            TDupCollectionItem* item = c.Dup.New();
            item->nDup = texto(d, "nDup");
            item->dVenc = data(d, "dVenc");
            item->vDup = talvex::dfe::valor(d, "vDup");
        }
    }

    const int versao = FVersao;
    if (versao < 300)
        return;
    TpagCollection& l = FNFe->pag;
    l.Clear();
    std::vector<const TRUVeXmlNode*> pagamentos;
    if (versao >= 400) {
        const TRUVeXmlNode* pag = filho(ANode, "pag");
        if (!pag)
            return;
        l.vTroco = talvex::dfe::valor(pag, "vTroco");
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(pag, "detPag"))
            pagamentos.push_back(d);
    } else {
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "pag"))
            pagamentos.push_back(d);
    }
    for (const TRUVeXmlNode* d : pagamentos) {
        TpagCollectionItem* pg = l.New();
        bool ok = false;
        pg->indPag = StrToindPag(texto(d, "indPag"));
        pg->tPag = StrToFormaPagamento(ok, texto(d, "tPag"));
        pg->xPag = texto(d, "xPag");
        pg->vPag = talvex::dfe::valor(d, "vPag");
        pg->dPag = data(d, "dPag");
        pg->CNPJPag = texto(d, "CNPJPag");
        pg->UFPag = texto(d, "UFPag");
        if (const TRUVeXmlNode* card = filho(d, "card")) {
            pg->tpIntegra = RUVeDFeConversao::StrToTpIntegra(ok, texto(card, "tpIntegra"));
            pg->CNPJ = texto(card, "CNPJ");
            pg->tBand = StrToBandeiraCartao(ok, texto(card, "tBand"));
            pg->cAut = texto(card, "cAut");
            pg->CNPJReceb = texto(card, "CNPJReceb");
            pg->idTermPag = texto(card, "idTermPag");
        }
    }
}
