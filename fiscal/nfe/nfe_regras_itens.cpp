// The rejection rules on each item, the item sums against the document's totals, the document total and
// the payments.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_regras_comum.h"

using namespace RUVeNFeConversao;

namespace talvex::nfe::regras {

// Checks a note's items, totals and payments, and records broken rules as messages on the
// TNFeValidarRegras it is given. ValidarItensTotaisEPagamentos is the entry point: it passes the
// items one by one to validarItem, which runs the rule tables on an ItemNFe and then adds the item
// to a shared SomasItens. The totals table and the document total are judged after that walk
// because they need the finished sums and flags; the payments come last. A broken rule does not
// end the checks, so one note can gather several messages, in the order the checks run. ItemNFe
// holds references, so the note and the item must outlive it.
struct ItemNFe {
    const TNFe& n;
    const TDetCollectionItem& det;
    // Worked out once by validarItem, so that the NCM rule and the sums treat the item as the same
    // kind.
    bool servico;
};

using RegraItem = Regra<ItemNFe>;

inline constexpr int kANPGLP = 210203001; // liquefied petroleum gas

// Either sign is enough: the NCM "00" or a filled service list code. The result frees the item
// from the eight-character NCM rule, sends its PIS and COFINS to the service sums and normally
// keeps its value out of vProd.
bool itemDeServico(const TDetCollectionItem& det) {
    return igualSemCaixa(det.Prod.NCM.trimmed(), QStringLiteral("00")) || !vazio(det.Imposto.ISSQN.cListServ);
}
// A bar code counts as given when it is filled and is not the "no code" mark.
bool gtinInformado(const QString& gtin) {
    // The text is trimmed before it is compared with the mark, so " SEM GTIN " also counts as no
    // code.
    return !vazio(gtin) && !igualSemCaixa(gtin.trimmed(), QStringLiteral("SEM GTIN"));
}
// The first digit alone decides: a CFOP of "3102" marks an import. Rule 743 uses this for NFC-e,
// and SomasItens::somar uses it to switch off the check of the document total.
bool cfopImportacao(const TProd& p) {
    return talvex::dfe::onlyDigits(p.CFOP).startsWith(QLatin1Char('3'));
}
// T is deduced from the value and from the list, so both must have exactly the same type; an enum
// mixed with an int does not compile.
template <class T> bool umDe(T valor, std::initializer_list<T> lista) {
    for (T x : lista)
        if (x == valor)
            return true;
    return false;
}

// The CFOPs an NFC-e item may carry; each is compared whole.
const char* const kCFOPsNFCe[] = {"XXXX", "5101", "5102", "5103", "5104", "5115",
                                  "5405", "5656", "5667", "5933", "5949"};
// Medicines handed on under these CFOPs need no batch.
const char* const kCFOPsMedicamentoSemLote[] = {"5922", "6922", "5118", "6118",
                                                "5119", "6119", "5120", "6120"};

// Applied to both models and all layouts. Just the trimmed length is tested: "0101" breaks the
// rule with 4 characters, while a service item with "00" is let through by its flag.
const RegraItem kItemNCM[] = {
    {"777-Rejeição: Obrigatória a informação do NCM completo [nItem: ",
     [](const ItemNFe& i) { return !i.servico && i.det.Prod.NCM.trimmed().size() < 8; }},
};

// validarItem runs this table for model 65 alone. Several rows look at the same field, so one item
// may break more than one of them.
const RegraItem kItemNFCe[] = {
    {"383-Rejeição: NFC-e Item com CSOSN indevido [nItem: ",
     [](const ItemNFe& i) {
         return umDe(i.det.Imposto.ICMS.CSOSN, {TCSOSNIcms::csosn101, TCSOSNIcms::csosn201,
                                                TCSOSNIcms::csosn202, TCSOSNIcms::csosn203});
     }},
    {"766-Rejeição: NFC-e Item com CST indevido [nItem: ",
     [](const ItemNFe& i) {
         // CST 51 is listed here and also has its own rule 740 further down, so such an item gets
         // both messages.
         return umDe(i.det.Imposto.ICMS.CST,
                     {TCSTIcms::cst10, TCSTIcms::cst30, TCSTIcms::cst50, TCSTIcms::cst51, TCSTIcms::cst70});
     }},
    {"725-Rejeição: NFC-e com CFOP inválido [nItem: ",
     [](const ItemNFe& i) {
         // Reduced to digits first, so a CFOP typed as "5.102" still matches "5102".
         const QString cfop = talvex::dfe::onlyDigits(i.det.Prod.CFOP);
         for (const char* c : kCFOPsNFCe)
             if (cfop == QLatin1String(c))
                 return false;
         // The list names what is allowed, so anything not found in it breaks the rule, an empty
         // CFOP included.
         return true;
     }},
    {"774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ",
     [](const ItemNFe& i) { return i.det.Prod.IndTot == TDFeIndicadorTotal::itNaoSomaTotalNFe; }},
    {"736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ",
     [](const ItemNFe& i) { return !i.det.Prod.veicProd.chassi.isEmpty(); }},
    {"738-Rejeição: NFC-e com grupo de Armamentos [nItem: ",
     [](const ItemNFe& i) { return i.det.Prod.arma.Count() > 0; }},
    {"348-Rejeição: NFC-e com grupo RECOPI [nItem: ",
     [](const ItemNFe& i) { return !i.det.Prod.nRECOPI.isEmpty(); }},
    {"740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ",
     [](const ItemNFe& i) { return i.det.Imposto.ICMS.CST == TCSTIcms::cst51; }},
    {"741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ",
     [](const ItemNFe& i) {
         return umDe(i.det.Imposto.ICMS.CST, {TCSTIcms::cstPart10, TCSTIcms::cstPart90});
     }},
    {"742-Rejeição: NFC-e com grupo do IPI [nItem: ",
     [](const ItemNFe& i) {
         const TIPI& ipi = i.det.Imposto.IPI;
         // There is no flag for the presence of the IPI group; it counts as present as soon as the
         // framing code is filled or one of its numbers differs from zero.
         return !ipi.cEnq.isEmpty() || difere(ipi.vBC, 0) || difere(ipi.qUnid, 0) || difere(ipi.vUnid, 0) ||
                difere(ipi.pIPI, 0) || difere(ipi.vIPI, 0);
     }},
    {"743-Rejeição: NFC-e com grupo do II [nItem: ",
     [](const ItemNFe& i) {
         const TII& ii = i.det.Imposto.II;
         // An import CFOP breaks this rule by itself, even when the four II values are zero.
         return positivo(ii.vBc) || positivo(ii.vDespAdu) || positivo(ii.vII) || positivo(ii.vIOF) ||
                cfopImportacao(i.det.Prod);
     }},
    {"746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ",
     [](const ItemNFe& i) {
         const TPISST& p = i.det.Imposto.PISST;
         return positivo(p.vBc) || positivo(p.pPis) || positivo(p.qBCProd) || positivo(p.vAliqProd) ||
                positivo(p.vPIS);
     }},
    {"749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ",
     [](const ItemNFe& i) {
         const TCOFINSST& c = i.det.Imposto.COFINSST;
         return positivo(c.vBC) || positivo(c.pCOFINS) || positivo(c.qBCProd) || positivo(c.vAliqProd) ||
                positivo(c.vCOFINS);
     }},
};

// Tax rules for both models and all layouts, run after the NFC-e table.
const RegraItem kItemImpostos[] = {
    {"528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ",
     [](const ItemNFe& i) {
         const TICMS& icms = i.det.Imposto.ICMS;
         // Checked for these four CSTs and for normal notes only; complementary, adjustment and
         // return notes may carry a tax that does not follow from base and rate. With a base of
         // 200.00 and a rate of 18, the product is 36.00, so a vICMS of 36.50 breaks the rule. The
         // 0.01 leaves room for rounding to cents.
         return umDe(icms.CST, {TCSTIcms::cst00, TCSTIcms::cst10, TCSTIcms::cst20, TCSTIcms::cst70}) &&
                i.n.Ide.finNFe == TDFeFinalidadeNFe::fnNormal &&
                difere(icms.pICMS.toDouble() * icms.vBC.toDouble() / 100, icms.vICMS, 0.01);
     }},
    {"625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ",
     [](const ItemNFe& i) {
         return i.det.Imposto.ICMS.motDesICMS == TDFeMotivoDesoneracaoICMS::mdiSuframa &&
                i.n.Dest.ISUF.isEmpty();
     }},
    {"530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ",
     [](const ItemNFe& i) {
         const TISSQN& s = i.det.Imposto.ISSQN;
         // Looks at the ISSQN fields themselves and not at the service flag: an item that is a
         // service only through its NCM "00", with no ISSQN data, does not demand the municipal
         // registration.
         return i.n.Emit.IM.isEmpty() && (positivo(s.vBC) || positivo(s.vAliq) || positivo(s.vISSQN) ||
                                          s.cMunFG > 0 || !s.cListServ.isEmpty());
     }},
    {"287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ",
     [](const ItemNFe& i) {
         const int c = i.det.Imposto.ISSQN.cMunFG;
         // Zero means that no municipality was given, and it is not passed to the check digit
         // test.
         return c > 0 && !RUVeDFeUtil::ValidarMunicipio(c);
     }},
};

// Run from layout 400 on. The bar code rules tell an empty field from the "SEM GTIN" mark: the
// mark satisfies rule 889, an empty cEAN does not. With cEAN empty and a real code in cEANTrib,
// both 886 and 889 are raised.
const RegraItem kItemProduto400[] = {
    {"611-Rejeição: GTIN (cEAN) inválido [nItem: ",
     [](const ItemNFe& i) {
         return gtinInformado(i.det.Prod.cEAN) && !RUVeDFeUtil::ValidarGTIN(i.det.Prod.cEAN);
     }},
    {"882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ",
     [](const ItemNFe& i) {
         return gtinInformado(i.det.Prod.cEAN) && !RUVeDFeUtil::ValidarPrefixoGTIN(i.det.Prod.cEAN);
     }},
    {"885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ",
     [](const ItemNFe& i) { return gtinInformado(i.det.Prod.cEAN) && !gtinInformado(i.det.Prod.cEANTrib); }},
    {"612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ",
     [](const ItemNFe& i) {
         return gtinInformado(i.det.Prod.cEANTrib) && !RUVeDFeUtil::ValidarGTIN(i.det.Prod.cEANTrib);
     }},
    {"884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ",
     [](const ItemNFe& i) {
         return gtinInformado(i.det.Prod.cEANTrib) && !RUVeDFeUtil::ValidarPrefixoGTIN(i.det.Prod.cEANTrib);
     }},
    {"886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ",
     [](const ItemNFe& i) { return gtinInformado(i.det.Prod.cEANTrib) && !gtinInformado(i.det.Prod.cEAN); }},
    {"889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ",
     [](const ItemNFe& i) { return vazio(i.det.Prod.cEAN); }},
    {"879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
     "[nItem: ",
     [](const ItemNFe& i) {
         return i.det.Prod.indEscala == TDFeIndEscala::ieNaoRelevante && i.det.Prod.CNPJFab.isEmpty();
     }},
    {"489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ",
     [](const ItemNFe& i) {
         // An empty manufacturer CNPJ passes here; whether it may be empty is decided by rule 879
         // above, from the scale indicator.
         return !i.det.Prod.CNPJFab.isEmpty() && !RUVeDFeUtil::ValidarCNPJ(i.det.Prod.CNPJFab);
     }},
    {"854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ",
     [](const ItemNFe& i) {
         return i.det.Prod.comb.cProdANP == kANPGLP && !igualSemCaixa(i.det.Prod.uTrib, QStringLiteral("KG"));
     }},
};

// The two rules split on the product code: 461 forbids the percentages for other products, 855
// requires them for GLP. An item can therefore break one of them at most.
const RegraItem kItemCombustivel400[] = {
    {"461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de "
     "GLP "
     "[nItem: ",
     [](const ItemNFe& i) {
         const TComb& c = i.det.Prod.comb;
         return c.cProdANP != kANPGLP && (c.pGLP.raw() > 0 || c.pGNn.raw() > 0 || c.pGNi.raw() > 0);
     }},
    {"855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
     "[nItem: ",
     [](const ItemNFe& i) {
         const TComb& c = i.det.Prod.comb;
         // Compared exactly as Currency, with no tolerance: 60 + 25 + 15 passes, 60 + 25 + 14.99
         // gives 99.99 and is rejected. A GLP item with all three left at zero is rejected too.
         return c.cProdANP == kANPGLP && c.pGLP + c.pGNn + c.pGNi != Currency(100);
     }},
};

// The running values of the walk over the items.
struct SomasItens {
    Currency vBC, vICMS, vICMSDeson, vBCST, vICMSST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol;
    // PIS and COFINS are kept apart by kind of item, because goods are compared with ICMSTot
    // (rules 602 and 603) and services with ISSQNtot (608 and 609).
    Currency vPIS, vCOFINS, vPISServico, vCOFINSServico, vOutro, vFCP, vFCPST, vFCPSTRet, vICMSMonoReten;
    // These three have no row in kTotais: the first two go into the document total only, and
    // vTotTrib has its own check at the end, rule 685.
    Currency vPISST, vCOFINSST, vTotTrib;
    // The flags are set by the first item that qualifies and are not cleared again, so one item
    // decides for the whole note. This one is set in validarItem, the other two in somar.
    bool combustivelOutraUF = false;
    bool faturamentoDireto = false;
    bool importacao = false;

    // Adds one item to the sums and must run exactly once per item. Charges, discount, II, IPI,
    // PIS and COFINS are added for all items; the bases, ICMS, ST, FCP and product values depend
    // on the total indicator below.
    void somar(const TNFe& n, const TDetCollectionItem& det, bool servico) {
        const TProd& p = det.Prod;
        const TImposto& imp = det.Imposto;
        vFrete += p.vFrete;
        vSeg += p.vSeg;
        vDesc += p.vDesc;
        vOutro += p.vOutro;
        vII += imp.II.vII;
        vIPI += imp.IPI.vIPI;
        vIPIDevol += det.vIPIDevol;
        vICMSDeson += imp.ICMS.vICMSDeson;
        vTotTrib += imp.vTotTrib;
        (servico ? vPISServico : vPIS) += imp.PIS.vPIS;
        (servico ? vCOFINSServico : vCOFINS) += imp.COFINS.vCOFINS;
        // An item marked as not part of the total still counts for the sums above. With a product
        // value of 50.00 and freight of 5.00, it adds 5.00 to vFrete and nothing to vProd.
        if (p.IndTot == TDFeIndicadorTotal::itSomaTotalNFe) {
            vBC += imp.ICMS.vBC;
            vICMS += imp.ICMS.vICMS;
            vBCST += imp.ICMS.vBCST;
            vICMSST += imp.ICMS.vICMSST;
            vFCP += imp.ICMS.vFCP;
            vFCPST += imp.ICMS.vFCPST;
            vFCPSTRet += imp.ICMS.vFCPSTRet;
            vICMSMonoReten += imp.ICMS.vICMSMonoReten;
            // PIS-ST, like COFINS-ST below, is summed only when the item says that it is part of
            // the note's value, since validarTotalNF adds the sum to the expected total.
            if (imp.PISST.indSomaPISST == TIndSomaPISST::ispPISSTCompoe)
                vPISST += imp.PISST.vPIS;
            if (imp.COFINSST.indSomaCOFINSST == TIndSomaCOFINSST::iscCOFINSSTCompoe)
                vCOFINSST += imp.COFINSST.vCOFINS;
            // Service values reach the document total through ISSQNtot.vServ, so they stay out of
            // vProd, except on adjustment notes.
            if (!servico || n.Ide.finNFe == TDFeFinalidadeNFe::fnAjuste)
                vProd += p.vProd;
        }
        if (p.veicProd.tpOP == TDFeTipoOperacao::toFaturamentoDireto)
            faturamentoDireto = true;
        if (cfopImportacao(p))
            importacao = true;
    }
};

// Item sums against the document's totals, in the authority's order.
struct RegraTotal {
    // Complete text, unlike the item messages, which end in "[nItem: " and are closed by
    // adicionarDoItem.
    const char* mensagem;
    // A pointer to member, which lets the loop read a different sum for each row from the same
    // SomasItens object.
    Currency SomasItens::*soma;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Currency (*total)(const TTotal&);
    bool soNFe; // model 55 only
};

// The order of the rows is the order of the messages. A new row also needs its sum to be filled in
// SomasItens::somar, or the rule would compare the total with zero.
const RegraTotal kTotais[] = {
    {"531-Rejeição: Total da BC ICMS difere do somatório dos itens", &SomasItens::vBC,
     [](const TTotal& t) { return t.ICMSTot.vBC; }, false},
    {"532-Rejeição: Total do ICMS difere do somatório dos itens", &SomasItens::vICMS,
     [](const TTotal& t) { return t.ICMSTot.vICMS; }, false},
    {"795-Rejeição: Total do ICMS desonerado difere do somatório dos itens", &SomasItens::vICMSDeson,
     [](const TTotal& t) { return t.ICMSTot.vICMSDeson; }, false},
    {"533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens", &SomasItens::vBCST,
     [](const TTotal& t) { return t.ICMSTot.vBCST; }, false},
    {"534-Rejeição: Total do ICMS-ST difere do somatório dos itens", &SomasItens::vICMSST,
     [](const TTotal& t) { return t.ICMSTot.vST; }, false},
    {"564-Rejeição: Total do Produto / Serviço difere do somatório dos itens", &SomasItens::vProd,
     [](const TTotal& t) { return t.ICMSTot.vProd; }, false},
    {"535-Rejeição: Total do Frete difere do somatório dos itens", &SomasItens::vFrete,
     [](const TTotal& t) { return t.ICMSTot.vFrete; }, false},
    {"536-Rejeição: Total do Seguro difere do somatório dos itens", &SomasItens::vSeg,
     [](const TTotal& t) { return t.ICMSTot.vSeg; }, false},
    {"537-Rejeição: Total do Desconto difere do somatório dos itens", &SomasItens::vDesc,
     [](const TTotal& t) { return t.ICMSTot.vDesc; }, false},
    {"601-Rejeição: Total do II difere do somatório dos itens", &SomasItens::vII,
     [](const TTotal& t) { return t.ICMSTot.vII; }, false},
    {"538-Rejeição: Total do IPI difere do somatório dos itens", &SomasItens::vIPI,
     [](const TTotal& t) { return t.ICMSTot.vIPI; }, false},
    {"602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS", &SomasItens::vPIS,
     [](const TTotal& t) { return t.ICMSTot.vPIS; }, false},
    {"603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS", &SomasItens::vCOFINS,
     [](const TTotal& t) { return t.ICMSTot.vCOFINS; }, false},
    {"604-Rejeição: Total do vOutro difere do somatório dos itens", &SomasItens::vOutro,
     [](const TTotal& t) { return t.ICMSTot.vOutro; }, false},
    {"608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN", &SomasItens::vPISServico,
     [](const TTotal& t) { return t.ISSQNtot.vPIS; }, false},
    {"609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN",
     &SomasItens::vCOFINSServico, [](const TTotal& t) { return t.ISSQNtot.vCOFINS; }, false},
    {"861-Rejeição: Total do FCP difere do somatório dos itens", &SomasItens::vFCP,
     [](const TTotal& t) { return t.ICMSTot.vFCP; }, false},
    {"862-Rejeição: Total do FCP ST difere do somatório dos itens", &SomasItens::vFCPST,
     [](const TTotal& t) { return t.ICMSTot.vFCPST; }, true},
    {"859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos "
     "itens",
     &SomasItens::vFCPSTRet, [](const TTotal& t) { return t.ICMSTot.vFCPSTRet; }, true},
    {"863-Rejeição: Total do IPI devolvido difere do somatório dos itens", &SomasItens::vIPIDevol,
     [](const TTotal& t) { return t.ICMSTot.vIPIDevol; }, true},
};

// Appends the item number and the closing bracket, so item 3 ends in "[nItem: 3]". A message
// passed in must therefore end in the open "[nItem: ".
void adicionarDoItem(TNFeValidarRegras& v, const char* mensagem, const TDetCollectionItem& det) {
    v.AdicionarErro(QString::fromUtf8(mensagem) + QString::number(det.Prod.nItem) + QLatin1Char(']'));
}

// Goes through the whole range without stopping at the first hit, so an item reports all the rules
// it breaks in a table.
void aplicarItem(TNFeValidarRegras& v, const RegraItem* inicio, const RegraItem* fim, const ItemNFe& i) {
    for (const RegraItem* r = inicio; r != fim; ++r)
        if (r->violada(i))
            adicionarDoItem(v, r->mensagem, i.det);
}
// The size is deduced from the array, so a rule added to a table runs without a count to update.
// This works for real arrays only, not for pointers to them.
template <size_t N> void aplicarItem(TNFeValidarRegras& v, const RegraItem (&tabela)[N], const ItemNFe& i) {
    aplicarItem(v, tabela, tabela + N, i);
}

// True when a medicine should carry batch data and has none. The exemptions are tried one after
// another, and what remains is a violation on outgoing notes only.
bool medicamentoSemRastro(const ItemNFe& i, const TMedCollectionItem& med) {
    const TProd& p = i.det.Prod;
    const TIde& ide = i.n.Ide;
    // One batch on the item is enough for all its medicines, and an entry without an ANVISA code
    // is not examined.
    if (med.cProdANVISA.isEmpty() || p.rastro.Count() > 0)
        return false;
    if (umDe(ide.finNFe, {TDFeFinalidadeNFe::fnComplementar, TDFeFinalidadeNFe::fnAjuste,
                          TDFeFinalidadeNFe::fnDevolucao}))
        return false;
    // Internet and telephone sales are exempt.
    if (umDe(ide.indPres, {TDFePresencaComprador::pcInternet, TDFePresencaComprador::pcTeleatendimento}))
        return false;
    for (const char* c : kCFOPsMedicamentoSemLote)
        if (p.CFOP == QLatin1String(c))
            return false;
    return ide.tpNF == TTipoNFe::tnSaida;
}

// Runs the tables in a fixed order, which is also the order of the item's messages, and adds the
// item to the sums at the end.
void validarItem(TNFeValidarRegras& v, const TNFe& n, const TDetCollectionItem& det, SomasItens& s) {
    const ItemNFe i{n, det, itemDeServico(det)};
    const TProd& p = det.Prod;
    aplicarItem(v, kItemNCM, i);
    if (n.Ide.modelo == 65)
        aplicarItem(v, kItemNFCe, i);
    aplicarItem(v, kItemImpostos, i);
    if (versao(n) >= 400) {
        aplicarItem(v, kItemProduto400, i);
        // Remembers that fuel is consumed in another state than the issuer's; the caller then
        // leaves out rule 772. Below layout 400 this block is skipped and the flag stays false.
        if (!s.combustivelOutraUF && !p.comb.UFcons.isEmpty() &&
            !igualSemCaixa(p.comb.UFcons, n.Emit.EnderEmit.UF))
            s.combustivelOutraUF = true;
        const QDate emissao = n.Ide.dEmi.date();
        for (const auto& lote : p.rastro) {
            // A missing manufacturing date is not compared. The reference is the note's emission
            // date, so the result does not depend on the day the check is run.
            if (lote->dFab.isValid() && dia(lote->dFab) > dia(emissao))
                adicionarDoItem(
                    v, "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ", det);
            if (dia(lote->dVal) < dia(lote->dFab))
                adicionarDoItem(
                    v, "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ", det);
        }
        for (const auto& med : p.med)
            if (medicamentoSemRastro(i, *med))
                adicionarDoItem(v,
                                "873-Rejeição: Operação com medicamentos e não informado os campos de "
                                "rastreabilidade [nItem: ",
                                det);
        aplicarItem(v, kItemCombustivel400, i);
    }
    // Done for rejected items as well; without them the totals would seem wrong too and raise
    // messages that have nothing to do with the real cause.
    s.somar(n, det, i.servico);
}

void validarTotalNF(TNFeValidarRegras& v, const TNFe& n, const SomasItens& s) {
    // One item with an import CFOP takes the whole note out of this check.
    if (s.importacao)
        return;
    const TICMSTot& tot = n.Total.ICMSTot;
    // Built from the item sums and not from the declared totals, except for the services, which
    // come from ISSQNtot.vServ.
    Currency m = s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + n.Total.ISSQNtot.vServ + s.vPISST +
                 s.vCOFINSST - s.vDesc - s.vICMSDeson;
    // When one item is a vehicle invoiced directly, these four amounts are left out for the whole
    // note.
    if (!s.faturamentoDireto)
        m += s.vICMSST + s.vFCPST + s.vICMSMonoReten + s.vIPIDevol;
    // Two totals are accepted, with the relieved ICMS deducted or not. Products of 100.00, freight
    // of 10.00, a discount of 5.00 and relieved ICMS of 3.00 give m = 102.00, so a vNF of 102.00
    // or 105.00 passes and 104.00 is rejected.
    if (difere(tot.vNF, m, 0.009) && difere(tot.vNF, m + s.vICMSDeson, 0.009))
        v.AdicionarErro(
            QStringLiteral("610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor "
                           "Total da NF."));
}

void validarPagamentos(TNFeValidarRegras& v, const TNFe& n) {
    Currency s;
    for (const auto& p : n.pag)
        s += p->vPag;
    const double vNF = n.Total.ICMSTot.vNF;
    const int ver = versao(n);
    // Before layout 400 only the NFC-e is checked, and its payments must match the total, with no
    // regard to change.
    if (n.Ide.modelo == 65 && ver < 400) {
        if (difere(s, vNF))
            v.AdicionarErro(QStringLiteral(
                "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"));
        return;
    }
    if (ver < 400)
        return;
    const TDFeFinalidadeNFe fin = n.Ide.finNFe;
    // Adjustment notes match neither branch, so their payments are not checked.
    if (fin == TDFeFinalidadeNFe::fnNormal || fin == TDFeFinalidadeNFe::fnComplementar) {
        if (n.Ide.modelo == 65) {
            for (const auto& p : n.pag)
                if (p->tPag == TDFeFormaPagamento::fpSemPagamento) {
                    v.AdicionarErro(
                        QStringLiteral("899-Rejeição: Informado incorretamente o campo meio de pagamento"));
                    // One message is enough for the note, however many payments carry the mark.
                    break;
                }
            // Model 65 only; a model 55 note may list payments below its total without a message.
            if (menor(s, vNF))
                v.AdicionarErro(
                    QStringLiteral("865-Rejeição: Total dos pagamentos menor que o total da nota"));
        }
        const double troco = n.pag.vTroco;
        // For a total of 100.00 and payments of 120.00, change of 0 raises 866, change of 15.00
        // raises 869 because 120 - 15 is 105, and change of 20.00 passes both.
        if (!difere(troco, 0) && maior(s, vNF))
            v.AdicionarErro(
                QStringLiteral("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados "
                               "for maior que o total da nota"));
        if (positivo(troco) && difere(s.toDouble() - troco, vNF))
            v.AdicionarErro(QStringLiteral("869-Rejeição: Valor do troco incorreto"));
    } else if (fin == TDFeFinalidadeNFe::fnDevolucao) {
        // Has no break, unlike the loop for rule 899: a return with three real payments gets this
        // message three times.
        for (const auto& p : n.pag)
            if (p->tPag != TDFeFormaPagamento::fpSemPagamento)
                v.AdicionarErro(
                    QStringLiteral("871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a "
                                   "opção Sem Pagamento"));
    }
}

void ValidarItensTotaisEPagamentos(TNFeValidarRegras& v) {
    const TNFe& n = v.NFe();
    // Fresh for each call, so nothing carries over from a note checked before. With no items the
    // sums stay at their initial values.
    SomasItens s;
    for (const auto& det : n.Det)
        validarItem(v, n, *det, s);

    // Needs the complete walk over the items, since any of them may have set the fuel flag.
    // Issuer, recipient and delivery must all be in the same state, and a note to the issuer's own
    // CNPJ is exempt.
    if (!s.combustivelOutraUF && n.Ide.idDest == TDFeDestinoOperacao::doInterestadual &&
        igualSemCaixa(n.Dest.EnderDest.UF, n.Emit.EnderEmit.UF) && n.Dest.CNPJCPF != n.Emit.CNPJCPF &&
        igualSemCaixa(n.Entrega.UF, n.Emit.EnderEmit.UF))
        v.AdicionarErro(
            QStringLiteral("772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"));

    for (const RegraTotal& r : kTotais) {
        // Model 65 skips the rows for FCP ST, retained FCP ST and returned IPI.
        if (r.soNFe && n.Ide.modelo != 55)
            continue;
        if (difere(s.*r.soma, r.total(n.Total)))
            v.AdicionarErro(QString::fromUtf8(r.mensagem));
    }
    validarTotalNF(v, n, s);
    if (difere(s.vTotTrib, n.Total.ICMSTot.vTotTrib))
        v.AdicionarErro(
            QStringLiteral("685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório "
                           "dos itens"));
    validarPagamentos(v, n);
}

} // namespace talvex::nfe::regras
