// The rejection rules on the whole document: the common ones, those of the NF-e (model 55), those of the
// NFC-e (model 65) and the document-wide ones, each table in the order the authority checks them.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_regras_comum.h"

using namespace RUVeNFeConversao;

namespace talvex::nfe::regras {

// Runs the document-level rejection rules against one NF-e or NFC-e and records a message for each
// broken rule. ValidarDocumento packs the note, the validator and a few values worked out once
// into a Documento, then hands that to aplicar with one rule table after another. The predicates
// in the tables only read this context, and aplicar does the writing into the validator. A broken
// rule does not stop the run, so one mistake can yield several messages, in table order. The
// instalment and autXML checks are loops because they report per entry. The struct keeps
// references, so it must not outlive the validator call.
struct Documento {
    const TNFe& n;
    // Const here, so a rule can read the service settings (CodigoUF, tpEmis, Ambiente) but cannot
    // add errors itself.
    const TNFeValidarRegras& v;
    // Taken once per run, so all time rules measure against the same instant.
    QDateTime agora;
    // Whole number such as 310 or 400, which lets the rules compare versions without
    // floating-point noise.
    int versao;
    // Stays 0 when the state text is unknown; a city code with a real state prefix then counts as
    // differing from the issuer's state.
    int ufEmit; // IBGE code of the issuer's state
};

using RegraDoc = Regra<Documento>;

// Looks at the header's reference list alone; references carried by the items are found by
// itemReferenciaDFe.
bool temReferenciado(const Documento& d) {
    return d.n.Ide.NFref.Count() > 0;
}
// One item with an access key is enough. Rule 321 accepts this in place of a header reference,
// while 254 and 864 do not.
bool itemReferenciaDFe(const Documento& d) {
    for (const auto& det : d.n.Det)
        if (!det->DFeReferenciado.chaveAcesso.isEmpty())
            return true;
    return false;
}
// Rules 269 and 678 call this before reading NFref[0], so the index is never used on an empty
// list. Zero references are reported by 254 and more than one by 255, which leaves exactly one to
// compare.
bool complementarComUmaReferencia(const Documento& d) {
    return d.n.Ide.finNFe == TDFeFinalidadeNFe::fnComplementar && d.n.Ide.NFref.Count() == 1;
}
// One filled field counts as a vehicle; text made of blanks does not.
bool veiculoInformado(const TTransp& t) {
    return !vazio(t.veicTransp.placa) || !vazio(t.veicTransp.UF) || !vazio(t.veicTransp.RNTC);
}
// Turns several NFC-e rules around: home delivery lifts the bans on freight and carrier data but
// demands a carrier and an address. For model 55 it is itself an error (794).
bool entregaDomicilio(const Documento& d) {
    return d.n.Ide.indPres == TDFePresencaComprador::pcEntregaDomicilio;
}
// The contingency types that go through another authorizer. Rule 570 rejects them on the normal
// service, and 704 holds them to the same time limit as normal emission.
bool emissaoSCANouSVC(TRUVeTipoEmissao t) {
    return t == TRUVeTipoEmissao::teSCAN || t == TRUVeTipoEmissao::teSVCAN || t == TRUVeTipoEmissao::teSVCRS;
}
// The city code of a place does not fit the state written beside it (99 for abroad).
bool municipioForaDaUF(const TLocal& l) {
    // A place without a state or city code is treated as not filled in and passes.
    if (l.UF.isEmpty() || l.cMun <= 0)
        return false;
    // With RJ, codigoDaUF gives 33, so city 3550308 (prefix 35) is reported. With EX, the expected
    // prefix is 99, which 9999999 satisfies. An unknown abbreviation gives 0, which no positive
    // city code can match, so it is reported too.
    const int uf = exterior(l.UF) ? 99 : codigoDaUF(l.UF);
    return prefixoUF(l.cMun) != uf;
}
// Foreign places are left to the rules that demand 9999999, and a place without a city name is not
// tested.
bool municipioInvalido(const TLocal& l) {
    return !exterior(l.UF) && !l.xMun.isEmpty() && !RUVeDFeUtil::ValidarMunicipio(l.cMun);
}

// States that do not allow NFC-e home delivery; the entry is a placeholder, no real state is listed.
const char* const kUFsSemEntregaDomicilio[] = {"XX"};

// Applied whatever the model. In 228 an unset emission date counts as infinitely old, because
// segundos returns a huge positive number, so a missing date is reported there as too late. In 703
// a clock lead of up to five minutes is tolerated.
const RegraDoc kComuns[] = {
    {"226-Rejeição: Código da UF do Emitente diverge da UF autorizadora",
     [](const Documento& d) {
         // Compares the first two digits as text: city 3550308 gives "35", which must equal the
         // validator's state code. It uses the city code and not the state abbreviation, so it
         // works even when the abbreviation is unknown.
         return QString::number(d.n.Emit.EnderEmit.cMun).left(2) != QString::number(d.v.CodigoUF);
     }},
    {"228-Rejeição: Data de Emissão muito atrasada",
     [](const Documento& d) { return segundos(d.n.Ide.dEmi, d.agora) > 30 * kDia; }},
    {"701-Rejeição: Versão inválida", [](const Documento& d) { return d.versao < 310; }},
    {"703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento",
     [](const Documento& d) { return d.n.Ide.dEmi.isValid() && segundos(d.agora, d.n.Ide.dEmi) > 5 * 60; }},
    {"897-Rejeição: Código numérico em formato inválido ",
     [](const Documento& d) { return !RUVeDFeUtil::ValidarCodigoDFe(d.n.Ide.cNF, d.n.Ide.nNF, 8); }},
};

// Model 55 rows. The rules are independent of each other, so an internal operation with an empty
// recipient state can trigger 773 while a blank street triggers 726 in the same run.
const RegraDoc kNFe[] = {
    {"321-Rejeição: NF-e devolução não possui NF referenciada",
     [](const Documento& d) {
         // A return passes with either kind of reference, in the header or in an item.
         return !itemReferenciaDFe(d) && d.n.Ide.finNFe == TDFeFinalidadeNFe::fnDevolucao &&
                !temReferenciado(d);
     }},
    {"504-Rejeição: Data de Entrada/Saída posterior ao permitido",
     [](const Documento& d) {
         // The limit is strict: exactly 30 days ahead, 2,592,000 seconds, still passes and one
         // second more breaks the rule.
         return d.n.Ide.dSaiEnt.isValid() && segundos(d.agora, d.n.Ide.dSaiEnt) > 30 * kDia;
     }},
    {"505-Rejeição: Data de Entrada/Saída anterior ao permitido",
     [](const Documento& d) {
         // The validity test matters here: the entry/exit date may be absent, and segundos would
         // turn an unset start into a huge positive age and reject the note.
         return d.n.Ide.dSaiEnt.isValid() && segundos(d.n.Ide.dSaiEnt, d.agora) > 30 * kDia;
     }},
    {"506-Rejeição: Data de Saída menor que a Data de Emissão",
     [](const Documento& d) {
         // Compares full moments, time of day included, so an exit one minute before emission on
         // the same day is reported.
         return d.n.Ide.dSaiEnt.isValid() && d.n.Ide.dEmi.isValid() && d.n.Ide.dSaiEnt < d.n.Ide.dEmi;
     }},
    {"710-Rejeição: NF-e com formato de DANFE inválido",
     [](const Documento& d) {
         // Mirror of rule 709: the two print formats refused here are the ones the NFC-e must use.
         return d.n.Ide.tpImp == talvex::dfe::TRUVeTipoImpressao::tiNFCe ||
                d.n.Ide.tpImp == talvex::dfe::TRUVeTipoImpressao::tiMsgEletronica;
     }},
    {"711-Rejeição: NF-e com contingência off-line",
     [](const Documento& d) { return d.n.Ide.tpEmis == TRUVeTipoEmissao::teOffLine; }},
    {"254-Rejeição: NF-e complementar não possui NF referenciada",
     [](const Documento& d) {
         return d.n.Ide.finNFe == TDFeFinalidadeNFe::fnComplementar && !temReferenciado(d);
     }},
    {"255-Rejeição: NF-e complementar possui mais de uma NF referenciada",
     [](const Documento& d) {
         return d.n.Ide.finNFe == TDFeFinalidadeNFe::fnComplementar && d.n.Ide.NFref.Count() > 1;
     }},
    {"269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada",
     [](const Documento& d) {
         if (!complementarComUmaReferencia(d))
             return false;
         // The reference may sit in the RefNF or the RefNFP group. A group with no document number
         // is skipped, so the empty one does not count as a mismatch.
         const TNFrefCollectionItem& r = *d.n.Ide.NFref[0];
         if (!r.RefNF.CNPJ.isEmpty() && !igualSemCaixa(r.RefNF.CNPJ, d.n.Emit.CNPJCPF))
             return true;
         return !r.RefNFP.CNPJCPF.isEmpty() && !igualSemCaixa(r.RefNFP.CNPJCPF, d.n.Emit.CNPJCPF);
     }},
    {"678-Rejeição: NF referenciada com UF diferente da NF-e complementar",
     [](const Documento& d) {
         if (!complementarComUmaReferencia(d))
             return false;
         const TNFrefCollectionItem& r = *d.n.Ide.NFref[0];
         // A number above zero marks the group as filled in; without that test the state code of
         // the unused group would be compared as well.
         if (r.RefNF.nNF > 0 && r.RefNF.cUF != d.ufEmit)
             return true;
         return r.RefNFP.nNF > 0 && r.RefNFP.cUF != d.ufEmit;
     }},
    {"794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio",
     [](const Documento& d) { return entregaDomicilio(d); }},
    {"237-Rejeição: CPF do destinatário inválido",
     [](const Documento& d) {
         const QString doc = digitos(d.n.Dest.CNPJCPF);
         // Up to 11 digits the value is judged as a CPF, while rule 208 judges long values as a
         // CNPJ. A recipient with no digits at all is not reported here, since other rules decide
         // when the document is required.
         return !doc.isEmpty() && doc.size() <= 11 && !RUVeDFeUtil::ValidarCPF(d.n.Dest.CNPJCPF);
     }},
    {"721-Rejeição: Operação interestadual deve informar CNPJ ou CPF",
     [](const Documento& d) {
         // Looks at the CNPJ/CPF field alone; a foreign identification does not satisfy this rule.
         return d.n.Ide.idDest == TDFeDestinoOperacao::doInterestadual && vazio(d.n.Dest.CNPJCPF);
     }},
    {"723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final",
     [](const Documento& d) {
         return d.n.Ide.idDest == TDFeDestinoOperacao::doInterna && !vazio(d.n.Dest.idEstrangeiro) &&
                d.n.Ide.indFinal != TDFeConsumidorFinal::cfConsumidorFinal;
     }},
    {"724-Rejeição: NF-e sem o nome do destinatário",
     [](const Documento& d) { return vazio(d.n.Dest.xNome); }},
    {"726-Rejeição: NF-e sem a informação de endereço do destinatário",
     [](const Documento& d) { return vazio(d.n.Dest.EnderDest.xLgr); }},
    {"509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior",
     [](const Documento& d) {
         return exterior(d.n.Dest.EnderDest.UF) && d.n.Dest.EnderDest.cMun != 9999999;
     }},
    {"727-Rejeição: Operação com Exterior e UF diferente de EX",
     [](const Documento& d) {
         return d.n.Ide.idDest == TDFeDestinoOperacao::doExterior && !exterior(d.n.Dest.EnderDest.UF);
     }},
    {"771-Rejeição: Operação Interestadual e UF de destino com EX",
     [](const Documento& d) {
         return d.n.Ide.idDest == TDFeDestinoOperacao::doInterestadual && exterior(d.n.Dest.EnderDest.UF);
     }},
    {"773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial",
     [](const Documento& d) {
         // A sale made in person is exempt, so a buyer from another state can be served at the
         // counter as an internal operation.
         return d.n.Ide.idDest == TDFeDestinoOperacao::doInterna &&
                !igualSemCaixa(d.n.Dest.EnderDest.UF, d.n.Emit.EnderEmit.UF) &&
                d.n.Ide.indPres != TDFePresencaComprador::pcPresencial;
     }},
    {"790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS",
     [](const Documento& d) {
         return d.n.Ide.idDest == TDFeDestinoOperacao::doExterior &&
                d.n.Dest.indIEDest != TindIEDest::inNaoContribuinte;
     }},
    {"768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento",
     [](const Documento& d) { return d.versao < 400 && d.n.pag.Count() > 0; }},
    {"769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento",
     [](const Documento& d) { return d.versao >= 400 && d.n.pag.Count() == 0; }},
};

// Kept apart from kNFe because these rows apply from layout 4.00 on; ValidarDocumento checks the
// version before using the table, so the rows do not test it themselves.
const RegraDoc kNFe400[] = {
    {"864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
     "referenciada",
     [](const Documento& d) {
         return d.n.Ide.indPres == TDFePresencaComprador::pcPresencialForaEstabelecimento &&
                !temReferenciado(d);
     }},
    {"868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados",
     [](const Documento& d) {
         return d.n.Ide.idDest == TDFeDestinoOperacao::doInterestadual &&
                (veiculoInformado(d.n.Transp) || d.n.Transp.Reboque.Count() > 0);
     }},
};

// Applied to model 55 from layout 4.00 on, for normal and complementary notes. An invoice with all
// its amounts at zero passes both rows.
const RegraDoc kFatura[] = {
    {"895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura",
     [](const Documento& d) { return maior(d.n.Cobr.Fat.vDesc, d.n.Cobr.Fat.vOrig); }},
    {"902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto",
     [](const Documento& d) {
         const TFat& f = d.n.Cobr.Fat;
         // With vOrig 100 and vDesc 10 the expected net is 90. A vLiq of 90.001 is within the
         // tolerance, while 90.01 is reported.
         return difere(f.vOrig.toDouble() - f.vDesc.toDouble(), f.vLiq);
     }},
};

// Messages of the instalment loop in ValidarDocumento. They are not table rows because the order
// check needs the previous instalment, which a rule that sees just the Documento cannot remember.
const char* const kParcelaSemNumero = "857-Rejeição: Número da parcela inválido ou não informado";
const char* const kParcelaAntesDaEmissao =
    "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão";
const char* const kParcelaForaDeOrdem =
    "867-Rejeição: Data de vencimento da parcela não informada ou menor que a "
    "Data de vencimento da parcela anterior";

// A table of its own so that it can run after the instalment loop, which puts its message behind
// those on single instalments.
const RegraDoc kSomaParcelas[] = {
    {"851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura",
     [](const Documento& d) {
         const TCobr& c = d.n.Cobr;
         // A note without instalments has nothing to add up; without this exit the zero sum would
         // fall short of the invoice value.
         if (c.Dup.Count() == 0)
             return false;
         double soma = 0;
         for (const auto& dup : c.Dup)
             soma += dup->vDup.toDouble();
         // Reports a sum that falls short, not one that exceeds. The net value counts only when
         // filled in; original minus discount is compared regardless. With vOrig 100, vDesc 10,
         // vLiq 0 and instalments of 30, 30 and 29, the sum 89 is below 90 and the rule breaks.
         return (positivo(c.Fat.vLiq) && menor(soma, c.Fat.vLiq)) ||
                menor(soma, c.Fat.vOrig.toDouble() - c.Fat.vDesc.toDouble());
     }},
};

// Model 65 rows, applied for all layout versions. The payment group is therefore required here
// without the version test that kNFe makes.
const RegraDoc kNFCe[] = {
    {"789-Rejeição: NFC-e para destinatário contribuinte de ICMS",
     [](const Documento& d) { return d.n.Dest.indIEDest != TindIEDest::inNaoContribuinte; }},
    {"704-Rejeição: NFC-e com Data-Hora de emissão atrasada",
     [](const Documento& d) {
         const TRUVeTipoEmissao t = d.n.Ide.tpEmis;
         // Ten minutes are allowed for notes sent directly. Off-line emission is not in the list,
         // since such notes are transmitted later. An unset emission date counts as late.
         return segundos(d.n.Ide.dEmi, d.agora) > 10 * 60 &&
                (t == TRUVeTipoEmissao::teNormal || emissaoSCANouSVC(t));
     }},
    {"705-Rejeição: NFC-e com data de entrada/saída",
     [](const Documento& d) { return d.n.Ide.dSaiEnt.isValid(); }},
    {"706-Rejeição: NFC-e para operação de entrada",
     [](const Documento& d) { return d.n.Ide.tpNF == TTipoNFe::tnEntrada; }},
    {"707-NFC-e para operação interestadual ou com o exterior",
     [](const Documento& d) { return d.n.Ide.idDest != TDFeDestinoOperacao::doInterna; }},
    {"709-Rejeição: NFC-e com formato de DANFE inválido",
     [](const Documento& d) {
         return d.n.Ide.tpImp != talvex::dfe::TRUVeTipoImpressao::tiNFCe &&
                d.n.Ide.tpImp != talvex::dfe::TRUVeTipoImpressao::tiMsgEletronica;
     }},
    {"782-Rejeição: NFC-e não é autorizada pelo SCAN",
     [](const Documento& d) { return d.n.Ide.tpEmis == TRUVeTipoEmissao::teSCAN; }},
    {"783-Rejeição: NFC-e não é autorizada pela SVC",
     [](const Documento& d) {
         return d.n.Ide.tpEmis == TRUVeTipoEmissao::teSVCAN || d.n.Ide.tpEmis == TRUVeTipoEmissao::teSVCRS;
     }},
    {"715-Rejeição: Rejeição: NFC-e com finalidade inválida",
     [](const Documento& d) { return d.n.Ide.finNFe != TDFeFinalidadeNFe::fnNormal; }},
    {"716-Rejeição: NFC-e em operação não destinada a consumidor final",
     [](const Documento& d) { return d.n.Ide.indFinal == TDFeConsumidorFinal::cfNao; }},
    {"717-Rejeição: NFC-e em operação não presencial",
     [](const Documento& d) {
         // Home delivery is the one form of sale not made in person that passes; 785 and 787 then
         // add conditions to it.
         return d.n.Ide.indPres != TDFePresencaComprador::pcPresencial && !entregaDomicilio(d);
     }},
    {"785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF",
     [](const Documento& d) {
         if (!entregaDomicilio(d))
             return false;
         // Data-driven: a state that forbids home delivery is added to the array, and this loop
         // needs no change.
         for (const char* uf : kUFsSemEntregaDomicilio)
             if (igualSemCaixa(d.n.Emit.EnderEmit.UF, QLatin1String(uf)))
                 return true;
         return false;
     }},
    {"708-Rejeição: NFC-e não pode referenciar documento fiscal",
     [](const Documento& d) { return temReferenciado(d); }},
    {"718-Rejeição: NFC-e não deve informar IE de Substituto Tributário",
     [](const Documento& d) { return !vazio(d.n.Emit.IEST); }},
    {"787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário",
     [](const Documento& d) {
         // Either the delivery place or the recipient's own address will do; the rule breaks when
         // both lack a street.
         return entregaDomicilio(d) && vazio(d.n.Entrega.xLgr) && vazio(d.n.Dest.EnderDest.xLgr);
     }},
    {"729-Rejeição: NFC-e com informação da IE do destinatário",
     [](const Documento& d) { return !vazio(d.n.Dest.IE); }},
    {"730-Rejeição: NFC-e com Inscrição Suframa", [](const Documento& d) { return !vazio(d.n.Dest.ISUF); }},
    {"753-Rejeição: NFC-e com Frete",
     [](const Documento& d) {
         return d.n.Transp.modFrete != TDFeModalidadeFrete::mfSemFrete && !entregaDomicilio(d);
     }},
    {"754-Rejeição: NFC-e com dados do Transportador",
     [](const Documento& d) {
         const TTransporta& t = d.n.Transp.Transporta;
         // Outside home delivery a single filled carrier field is enough to reject. Rule 786 is
         // the counterpart: with home delivery the document number and the name must both be
         // present.
         return !entregaDomicilio(d) && (!vazio(t.CNPJCPF) || !vazio(t.xNome) || !vazio(t.IE) ||
                                         !vazio(t.xEnder) || !vazio(t.xMun) || !vazio(t.UF));
     }},
    {"786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador",
     [](const Documento& d) {
         const TTransporta& t = d.n.Transp.Transporta;
         return entregaDomicilio(d) && (vazio(t.CNPJCPF) || vazio(t.xNome));
     }},
    {"755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte",
     [](const Documento& d) {
         const TretTransp& r = d.n.Transp.retTransp;
         // positivo ignores amounts up to 0.001, so zero or rounding residue does not count as
         // data. Home delivery gives no exemption here, nor in the vehicle, trailer, wagon and
         // ferry rules below.
         return positivo(r.vServ) || positivo(r.vBCRet) || positivo(r.pICMSRet) || positivo(r.vICMSRet) ||
                !vazio(r.CFOP) || r.cMunFG > 0;
     }},
    {"756-Rejeição: NFC-e com dados do veículo de Transporte",
     [](const Documento& d) { return veiculoInformado(d.n.Transp); }},
    {"757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte",
     [](const Documento& d) { return d.n.Transp.Reboque.Count() > 0; }},
    {"758-Rejeição: NFC-e com dados do Vagão de Transporte",
     [](const Documento& d) { return !vazio(d.n.Transp.vagao); }},
    {"759-Rejeição: NFC-e com dados da Balsa de Transporte",
     [](const Documento& d) { return !vazio(d.n.Transp.balsa); }},
    {"760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)",
     [](const Documento& d) {
         const TCobr& c = d.n.Cobr;
         return !vazio(c.Fat.nFat) || positivo(c.Fat.vOrig) || positivo(c.Fat.vDesc) ||
                positivo(c.Fat.vLiq) || c.Dup.Count() > 0;
     }},
    {"769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento",
     [](const Documento& d) { return d.n.pag.Count() == 0; }},
    {"762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)",
     [](const Documento& d) {
         return !vazio(d.n.compra.xNEmp) || !vazio(d.n.compra.xPed) || !vazio(d.n.compra.xCont);
     }},
    {"763-Rejeição: NFC-e com dados de aquisição de Cana",
     [](const Documento& d) {
         const Tcana& c = d.n.cana;
         return !vazio(c.safra) || !vazio(c.ref) || c.fordia.Count() > 0 || c.deduc.Count() > 0;
     }},
};

// Run after the model tables and for every model, so these messages follow the model-specific
// ones. City prefixes are checked here against ufEmit, the code derived from the issuer's state
// abbreviation.
const RegraDoc kGerais[] = {
    {"253-Rejeição: Digito Verificador da chave de acesso composta inválida",
     [](const Documento& d) { return !RUVeDFeUtil::ValidarChave(d.n.infNFe.ID); }},
    {"270-Rejeição: Código Município do Fato Gerador: dígito inválido",
     [](const Documento& d) { return !RUVeDFeUtil::ValidarMunicipio(d.n.Ide.cMunFG); }},
    {"271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente",
     [](const Documento& d) { return prefixoUF(d.n.Ide.cMunFG) != d.ufEmit; }},
    {"570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC",
     [](const Documento& d) { return emissaoSCANouSVC(d.n.Ide.tpEmis) && d.v.tpEmis == 1; }},
    {"713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada",
     [](const Documento& d) {
         // Counterpart of 570: d.v.tpEmis describes the service being accessed, d.n.Ide.tpEmis the
         // note. The two SVC types are interchangeable here; the rule does not ask that the note's
         // type match the service's.
         return (d.v.tpEmis == 6 || d.v.tpEmis == 7) && d.n.Ide.tpEmis != TRUVeTipoEmissao::teSVCAN &&
                d.n.Ide.tpEmis != TRUVeTipoEmissao::teSVCRS;
     }},
    {"252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere "
     "do "
     "ambiente do Web Service)",
     [](const Documento& d) { return d.n.Ide.tpAmb != d.v.Ambiente; }},
    {"370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido",
     [](const Documento& d) {
         return (d.n.Ide.procEmi == TRUVeProcessoEmissao::peAvulsaFisco ||
                 d.n.Ide.procEmi == TRUVeProcessoEmissao::peAvulsaContribuinte) &&
                d.n.Ide.tpEmis != TRUVeTipoEmissao::teNormal;
     }},
    {"556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal",
     [](const Documento& d) {
         // Either trace of a contingency, the text or the date, is enough to reject a normal
         // emission.
         return d.n.Ide.tpEmis == TRUVeTipoEmissao::teNormal &&
                (!d.n.Ide.xJust.isEmpty() || d.n.Ide.dhCont.isValid());
     }},
    {"557-A Justificativa de entrada em contingência deve ser informada",
     [](const Documento& d) {
         const TRUVeTipoEmissao t = d.n.Ide.tpEmis;
         // SCAN and SVC notes are not asked for a justification here. The text is not trimmed, so
         // blanks count as a justification, and a missing dhCont is not reported by this rule.
         return (t == TRUVeTipoEmissao::teContingencia || t == TRUVeTipoEmissao::teFSDA ||
                 t == TRUVeTipoEmissao::teOffLine) &&
                d.n.Ide.xJust.isEmpty();
     }},
    {"558-Rejeição: Data de entrada em contingência posterior a data de recebimento",
     [](const Documento& d) { return d.n.Ide.dhCont.isValid() && segundos(d.agora, d.n.Ide.dhCont) > 0; }},
    {"569-Rejeição: Data de entrada em contingência muito atrasada",
     [](const Documento& d) {
         // As in 505, the validity test keeps an absent date from being read as infinitely old.
         return d.n.Ide.dhCont.isValid() && segundos(d.n.Ide.dhCont, d.agora) > 30 * kDia;
     }},
    {"207-Rejeição: CNPJ do emitente inválido",
     [](const Documento& d) { return !RUVeDFeUtil::ValidarCNPJouCPF(d.n.Emit.CNPJCPF); }},
    {"272-Rejeição: Código Município do Emitente: dígito inválido",
     [](const Documento& d) { return !RUVeDFeUtil::ValidarMunicipio(d.n.Emit.EnderEmit.cMun); }},
    {"273-Rejeição: Código Município do Emitente: difere da UF do emitente",
     [](const Documento& d) { return prefixoUF(d.n.Emit.EnderEmit.cMun) != d.ufEmit; }},
    {"229-Rejeição: IE do emitente não informada", [](const Documento& d) { return d.n.Emit.IE.isEmpty(); }},
    {"209-Rejeição: IE do emitente inválida ",
     [](const Documento& d) { return !RUVeDFeUtil::ValidarIE(d.n.Emit.IE, d.n.Emit.EnderEmit.UF); }},
    {"208-Rejeição: CNPJ do destinatário inválido",
     [](const Documento& d) {
         // Just values of 14 digits or more are judged as a CNPJ, so a CPF of 11 digits is not
         // reported here.
         return digitos(d.n.Dest.CNPJCPF).size() > 13 && !RUVeDFeUtil::ValidarCNPJ(d.n.Dest.CNPJCPF);
     }},
    {"513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
     [](const Documento& d) { return exterior(d.n.Retirada.UF) && d.n.Retirada.cMun != 9999999; }},
    {"276-Rejeição: Código Município do Local de Retirada: dígito inválido",
     [](const Documento& d) { return municipioInvalido(d.n.Retirada); }},
    {"277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada",
     [](const Documento& d) { return municipioForaDaUF(d.n.Retirada); }},
    {"515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
     [](const Documento& d) { return d.n.Entrega.UF == QLatin1String("EX") && d.n.Entrega.cMun != 9999999; }},
    {"278-Rejeição: Código Município do Local de Entrega: dígito inválido",
     [](const Documento& d) { return municipioInvalido(d.n.Entrega); }},
    {"279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega",
     [](const Documento& d) { return municipioForaDaUF(d.n.Entrega); }},
    {"542-Rejeição: CNPJ do Transportador inválido",
     [](const Documento& d) {
         const QString& doc = d.n.Transp.Transporta.CNPJCPF;
         return !vazio(doc) && digitos(doc).size() > 13 && !RUVeDFeUtil::ValidarCNPJ(doc);
     }},
    {"543-Rejeição: CPF do Transportador inválido",
     [](const Documento& d) {
         const QString& doc = d.n.Transp.Transporta.CNPJCPF;
         // Text that contains no digits still reaches the CPF check, because the emptiness test
         // looks at the raw text and not at its digits. Rule 237 differs in this: it skips a value
         // without digits.
         return !vazio(doc) && digitos(doc).size() <= 11 && !RUVeDFeUtil::ValidarCPF(doc);
     }},
    {"559-Rejeição: UF do Transportador não informada",
     [](const Documento& d) { return !vazio(d.n.Transp.Transporta.IE) && vazio(d.n.Transp.Transporta.UF); }},
    {"544-Rejeição: IE do Transportador inválida",
     [](const Documento& d) {
         const TTransporta& t = d.n.Transp.Transporta;
         // The state registration is checked by the rules of the carrier's own state, which is why
         // 559 asks for that state whenever a registration is given.
         return !vazio(t.IE) && !RUVeDFeUtil::ValidarIE(t.IE, t.UF);
     }},
};

void ValidarDocumento(TNFeValidarRegras& v) {
    const TNFe& n = v.NFe();
    // Filled by position, so the values must follow the order of the fields in Documento.
    const Documento d{n, v, v.Agora(), versao(n), codigoDaUF(n.Emit.EnderEmit.UF)};

    aplicar(v, kComuns, d);
    // Models other than 55 and 65 get just kComuns, kGerais and the autXML checks.
    if (n.Ide.modelo == 55) {
        aplicar(v, kNFe, d);
        if (d.versao >= 400) {
            aplicar(v, kNFe400, d);
            if (n.Ide.finNFe == TDFeFinalidadeNFe::fnNormal ||
                n.Ide.finNFe == TDFeFinalidadeNFe::fnComplementar) {
                aplicar(v, kFatura, d);
                // Starting from the emission date gives the first instalment something to be
                // compared with. Taking the date alone lets an instalment fall due on the day of
                // emission, whatever the hour.
                QDate anterior = n.Ide.dEmi.date();
                const QDate emissao = anterior;
                for (const auto& dup : n.Cobr.Dup) {
                    if (dup->nDup.isEmpty())
                        v.AdicionarErro(QString::fromUtf8(kParcelaSemNumero));
                    // dia places an unset due date before every real one, so a missing date is
                    // reported by this test without a separate check.
                    if (dia(dup->dVenc) < dia(emissao))
                        v.AdicionarErro(QString::fromUtf8(kParcelaAntesDaEmissao));
                    // Equal dates pass. A first instalment due before emission gets both messages,
                    // since anterior still equals emissao.
                    if (dia(dup->dVenc) < dia(anterior))
                        v.AdicionarErro(QString::fromUtf8(kParcelaForaDeOrdem));
                    // Moves on even after an error. With emission on day 10 and due dates on day
                    // 40, unset and day 35, the second is reported twice, but the third passes
                    // because it is compared with the unset date and not with day 40.
                    anterior = dup->dVenc;
                }
                aplicar(v, kSomaParcelas, d);
            }
        }
    } else if (n.Ide.modelo == 65) {
        aplicar(v, kNFCe, d);
    }
    aplicar(v, kGerais, d);

    for (const auto& aut : n.autXML) {
        const QString doc = digitos(aut->CNPJCPF);
        // The digit count chooses the check, so each entry gets one message at most. An entry
        // without digits goes to the CPF check, and the validators receive the text as written,
        // not the extracted digits.
        if (doc.size() <= 11 && !RUVeDFeUtil::ValidarCPF(aut->CNPJCPF))
            v.AdicionarErro(QStringLiteral("325-Rejeição: CPF autorizado para download inválido"));
        if (doc.size() > 11 && !RUVeDFeUtil::ValidarCNPJ(aut->CNPJCPF))
            v.AdicionarErro(QStringLiteral("323-Rejeição: CNPJ autorizado para download inválido"));
    }
}

} // namespace talvex::nfe::regras
