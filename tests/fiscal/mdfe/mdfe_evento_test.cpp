// MDF-e event requests: the model's derived values and descriptions, the request of every type the program
// sends against its golden file (byte for byte, valid for the request's schema and the detail's own, its
// signature verified), the writer's rules in one table, and the file names.

#include "fiscal/dfe/leitura_xml.h"
#include "mdfe_evento_fixture.h"
#include "platform/xml/xml_document.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace mdfe_evento_pedido {

using namespace mdfe_evento;
using E = TRUVeTipoEvento;

TEST(MDFeEventoModelo, OrgaoTiposEDescricoes) {
    struct Tipo {
        E tipo;
        const char* codigo;
        const char* curta;
        const char* longa;
    };
    const Tipo tipos[] = {
        {E::teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DO MDF-e"},
        {E::teEncerramento, "110112", "Encerramento", "ENCERRAMENTO"},
        {E::teInclusaoCondutor, "110114", "Inclusao Condutor", "INCLUSAO CONDUTOR"},
        {E::teInclusaoDFe, "110115", "Inclusao DF-e", "INCLUSAO DF-e"},
        {E::tePagamentoOperacao, "110116", "Pagamento Operacao MDF-e", "Pagamento Operacao MDF-e"},
        {E::teConfirmaServMDFe, "110117", "Confirmacao Servico Transporte", "Confirmacao Servico Transporte"},
        {E::teAlteracaoPagtoServMDFe, "110118", "Alteracao Pagamento Servico MDFe",
         "Alteracao Pagamento Servico MDFe"},
        {E::teEncerramentoFisco, "310112", "Encerramento Fisco", "ENCERRAMENTO FISCO"},
        {E::teRegistroPassagemBRId, "510620", "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
        {E::teNaoMapeado, "-99999", "", "Não Definido"},
        // Types the MDF-e does not send keep the texts it shares with the CT-e...
        {E::teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {E::teManifDestDesconhecimento, nullptr, "Desconhecimento da Operacao",
         "DESCONHECIMENTO DA OPERAÇÃO"},
        {E::teMDFeAutorizado2, nullptr, "MDF-e Autorizado", "MDF-e Autorizado"},
        // ...and those only the CT-e has a text for get none here.
        {E::tePrestDesacordo, nullptr, "", "Não Definido"},
        {E::teComprEntrega, nullptr, "", "Não Definido"},
    };
    // A new event for every row, so that no code or text derived for one type can linger into the
    // next.
    for (const Tipo& t : tipos) {
        TInfEvento i;
        i.tpEvento = t.tipo;
        // A null code means that the row checks only the two texts.
        if (t.codigo)
            EXPECT_EQ(i.TipoEvento(), QString::fromLatin1(t.codigo)) << t.curta;
        // The short text goes through the event's own type, the long one through a static function
        // that needs no event. Both sides are built as UTF-8, since several of the long texts hold
        // accents.
        EXPECT_EQ(i.DescEvento(), QString::fromUtf8(t.curta)) << t.curta;
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), QString::fromUtf8(t.longa)) << t.curta;
    }

    // No authority is set here, so the code comes from the first two digits of the key: 4124...
    // gives 41.
    TInfEvento i;
    i.chMDFe = QStringLiteral("41240306157250000116580010000001011102031416");
    EXPECT_EQ(i.cOrgao(), 41);
    // A code that was set wins over the key: 91 comes back although the key still begins with 41.
    i.setCOrgao(91);
    EXPECT_EQ(i.cOrgao(), 91);
    // Zero means "not set" and hands the choice back to the key. "XX" is no number, so the result
    // stays 0 instead of failing or keeping the earlier 91.
    i.setCOrgao(0);
    i.chMDFe = QStringLiteral("XX");
    EXPECT_EQ(i.cOrgao(), 0);
    // Unlike the CT-e's, a key of one digit still names its authority.
    i.chMDFe = QStringLiteral("3");
    EXPECT_EQ(i.cOrgao(), 3);

    // A new detail and a payment added to it have their defaults.
    TDetEvento d;
    EXPECT_EQ(d.indEncPorTerceiro, TIndicador::tiNao);
    EXPECT_EQ(d.infDoc.Count(), 0);
    EXPECT_EQ(d.infPag.Count(), 0);
    EXPECT_EQ(d.infViagens.qtdViagens, 0);
    EXPECT_EQ(d.infViagens.nroViagem, 0);
    // The payment's defaults are checked on an item made by New, since the list of a new detail is
    // empty and has none to look at.
    TinfPagCollectionItem* p = d.infPag.New();
    EXPECT_EQ(p->indPag, RUVeMDFeConversao::TIndPag::ipVista);
    EXPECT_EQ(p->indAntecipaAdiant, TIndicador::tiNao);
    EXPECT_EQ(p->tpAntecip, RUVeMDFeConversao::TtpAntecip::taNenhum);
    EXPECT_EQ(TInfEvento().nSeqEvento, 0);
}

// One golden file, the function that fills an empty request with the same content, and the schema
// that the detail group alone must satisfy. The function is a plain pointer, so a builder cannot
// carry state from one case to another.
struct Golden {
    const char* arquivo;
    void (*montar)(TEventoMDFe&);
    const char* esquemaDetalhe;
};

// Both closings share one schema because they differ only inside the same detail group. A new row
// needs no other registration: the suite below takes its cases from this array.
const Golden goldens[] = {
    {"encerramento.xml", encerramento, "evEncMDFe_v3.00.xsd"},
    {"encerramento_terceiro.xml", encerramentoPorTerceiro, "evEncMDFe_v3.00.xsd"},
    {"cancelamento.xml", cancelamento, "evCancMDFe_v3.00.xsd"},
    {"condutor.xml", condutor, "evIncCondutorMDFe_v3.00.xsd"},
    {"inclusao_dfe.xml", inclusaoDFe, "evInclusaoDFeMDFe_v3.00.xsd"},
    {"pagamento.xml", pagamento, "evPagtoOperMDFe_v3.00.xsd"},
    {"confirmacao.xml", confirmacao, "evConfirmaServMDFe_v3.00.xsd"},
    {"alteracao_pagamento.xml", alteracaoPagamento, "evAlteracaoPagtoServMDFe_v3.00.xsd"},
};

// The detail group cut out of detEvento as a document of its own, as the detail's schema takes it.
QByteArray detalhe(const QByteArray& xml) {
    // The tag is matched together with its version, so only a request written as 3.00 can be cut
    // this way.
    const QByteArray abre = "<detEvento versaoEvento=\"3.00\">";
    const qsizetype de = xml.indexOf(abre) + abre.size();
    // The length runs from just after the opening tag to the closing one, which leaves out
    // detEvento itself.
    QByteArray g = xml.mid(de, xml.indexOf("</detEvento>") - de);
    // The group inherits its namespace from an ancestor and loses it when cut out. Putting the
    // declaration before the first '>' places it on the new root element; without it the schema
    // would not recognise a single element.
    return g.insert(g.indexOf('>'), " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");
}

// Has no state of its own; it only gives the parameterised cases a suite name and the type of
// their parameter.
class MDFeEventoGolden : public testing::TestWithParam<Golden> {};

TEST_P(MDFeEventoGolden, EscritoIgualAoArquivoValidoEAssinado) {
    const Golden& g = GetParam();
    // An unread golden comes back empty and ends the case here, before the parser gets it.
    const QByteArray arquivo = goldenEvento(QString::fromLatin1(g.arquivo));
    ASSERT_FALSE(arquivo.isEmpty()) << g.arquivo;
    TEventoMDFe e;
    g.montar(e);
    // The signature values are the test certificate's over this very content.
    TRUVeXmlDocument doc;
    // The signature is not computed but read from the golden and put into the model, so that the
    // writer's output can match the file down to the signature. The builder must have run before
    // this, because Evento[0] does not exist in an empty request.
    doc.LoadFromXml(arquivo);
    LerSignature(
        talvex::dfe::filho(doc.Root(), "Signature", QString::fromLatin1(talvex::dfe::xmldsig::Namespace)),
        e.Evento[0]->signature);
    // Compared as std::string, so that each byte counts and a difference is printed readably.
    EXPECT_EQ(escrever(e).toStdString(), arquivo.toStdString());
    EXPECT_TRUE(e.ListaDeAlertas().isEmpty()) << qPrintable(e.ListaDeAlertas().join('\n'));
    // The validators return the error text, so an empty result is the success. The whole request
    // is checked first, then its detail against the schema of its type.
    EXPECT_EQ(mdfe_xml::valida(arquivo, QStringLiteral("eventoMDFe_v3.00.xsd")), "");
    EXPECT_EQ(mdfe_xml::valida(detalhe(arquivo), QString::fromLatin1(g.esquemaDetalhe)), "");
    EXPECT_EQ(mdfe_xml::verificaAssinatura(arquivo, "infEvento"), QString());
}

INSTANTIATE_TEST_SUITE_P(Arquivos, MDFeEventoGolden, testing::ValuesIn(goldens),
                         [](const testing::TestParamInfo<Golden>& i) {
                             // Test names may not hold a dot, so only the part before the first
                             // one is kept: "encerramento.xml" becomes "encerramento". The file
                             // names must therefore stay unique up to that dot.
                             return QString::fromLatin1(i.param.arquivo).section('.', 0, 0).toStdString();
                         });

// Returns the content of the first element with this name, written without attributes. A missing
// element gives "(ausente)", which a row can tell from an element that is present but empty, as
// the event without a date expects.
QString entre(const QString& xml, const QString& tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype de = xml.indexOf(abre);
    if (de < 0)
        return QStringLiteral("(ausente)");
    // The closing tag is searched from here on, so the length below is counted from the content's
    // own start.
    const qsizetype ini = de + abre.size();
    return xml.mid(ini, xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini) - ini);
}

// Each case changes the closing or the payment in one place and names what the request must and must not
// hold, and the alerts it must give (all of them, in order).
TEST(MDFeEventoEscrita, RegrasDoPedido) {
    // A row may stop after the values: the lists left out are empty. For the alerts that is still
    // a demand, since an empty list means that the request must give none.
    struct Caso {
        const char* nome;
        void (*base)(TEventoMDFe&);
        // A std::function and not a plain pointer, because most of the changes capture the keys
        // and the accessor below.
        std::function<void(TEventoMDFe&)> mudar;
        std::vector<std::pair<const char*, const char*>> valores; // element, content
        std::vector<const char*> contem = {};
        std::vector<const char*> ausente = {};
        std::vector<const char*> alertas = {};
    };
    // Returns a reference, so that a row's change reaches the request and not a copy of its event.
    const auto inf = [](TEventoMDFe& e) -> TInfEvento& { return e.Evento[0]->InfEvento; };
    // The keys are generated, so their check digits are right and give no alert. The rows capture
    // them by reference, so they have to be declared before the table and outlive it.
    const QString chave41 = RUVeDFeUtil::GerarChaveAcesso(
        41, QDate(2024, 3, 1), QStringLiteral("06157250000116"), 1, 101, 1, 10203141, 58);
    // Series 920 marks an issuer identified by CPF. The key's field has 14 digits, so the 11 of
    // the CPF stand there after three zeros, which the written element must not have.
    const QString chaveCPF = RUVeDFeUtil::GerarChaveAcesso(
        35, QDate(2024, 3, 1), QStringLiteral("90483926086"), 920, 101, 1, 10203141, 58);
    // Where a row clears CNPJCPF, the author has to come out of the key. The row with the wrong
    // digit alters index 43, the last of the key's 44 characters, so the rest of the key stays
    // valid.
    const Caso casos[] = {
        {"encerramento na chave do Paraná",
         encerramento,
         [&](TEventoMDFe& e) {
             inf(e).chMDFe = chave41;
             inf(e).CNPJCPF.clear();
         },
         {{"cOrgao", "41"},
          {"dhEvento", "2024-03-16T18:20:05-03:00"},
          {"cUF", "41"},
          {"dtEnc", "2024-03-16"}},
         {"<CNPJ>06157250000116</CNPJ>", "<descEvento>Encerramento</descEvento>"},
         {"<indEncPorTerceiro>"}},
        {"outra versão sem o fuso",
         encerramento,
         [](TEventoMDFe& e) { e.Versao = QStringLiteral("1.00"); },
         {{"dhEvento", "2024-03-16T18:20:05"}},
         {"<detEvento versaoEvento=\"1.00\">"}},
        {"fuso do Amazonas pelo órgão",
         encerramento,
         [&](TEventoMDFe& e) { inf(e).setCOrgao(13); },
         {{"cOrgao", "13"}, {"dhEvento", "2024-03-16T18:20:05-04:00"}}},
        {"série 920 escreve o CPF da chave",
         cancelamento,
         [&](TEventoMDFe& e) {
             inf(e).chMDFe = chaveCPF;
             inf(e).CNPJCPF.clear();
         },
         {{"CPF", "90483926086"}},
         {},
         {"<CNPJ>"}},
        {"série 1 escreve o CNPJ da chave",
         cancelamento,
         [&](TEventoMDFe& e) { inf(e).CNPJCPF.clear(); },
         {{"CNPJ", "06157250000116"}}},
        {"uf de um dígito e município zero",
         encerramento,
         [&](TEventoMDFe& e) {
             // Codes are padded to their fixed width: 5 is written as 05 in two digits, and a
             // municipality of 0 as seven zeros instead of being left out.
             inf(e).detEvento.cUF = 5;
             inf(e).detEvento.cMun = 0;
         },
         {{"cUF", "05"}, {"cMun", "0000000"}}},
        {"à vista sem parcelas",
         pagamento,
         [&](TEventoMDFe& e) {
             // Only the form of payment changes; the instalments stay in the model, so it is the
             // writer that has to leave them out.
             TinfPagCollectionItem* p = inf(e).detEvento.infPag[0];
             p->indPag = RUVeMDFeConversao::TIndPag::ipVista;
         },
         {{"qtdViagens", "00001"}, {"nroViagem", "00002"}},
         {"<infPag><xNome>CONTRATANTE 1</xNome><CNPJ>11222333000181</CNPJ>"},
         {"<infPrazo><nParcela>001</nParcela><dVenc>2024-04-10</dVenc><vParcela>640.25</vParcela></infPrazo>"
          "<infPrazo><nParcela>002</nParcela><dVenc>2024-05-10</dVenc><vParcela>640.25</vParcela></infPrazo>"
          "<tpAntecip>1</tpAntecip><infBanc><PIX>"}},
        {"estrangeiro sem CNPJ",
         pagamento,
         [&](TEventoMDFe& e) { inf(e).detEvento.infPag[0]->idEstrangeiro = QStringLiteral("EX12345"); },
         {},
         {"<xNome>CONTRATANTE 1</xNome><idEstrangeiro>EX12345</idEstrangeiro><Comp>"},
         {"<xNome>CONTRATANTE 1</xNome><CNPJ>"}},
        {"PIX e instituição: só o PIX",
         pagamento,
         [&](TEventoMDFe& e) {
             // The PIX key of the base request stays filled. With both present the writer takes
             // the PIX and drops the institution.
             inf(e).detEvento.infPag[0]->infBanc.CNPJIPEF = QStringLiteral("33000167000101");
         },
         {},
         {"<infBanc><PIX>pix@exemplo.com.br</PIX></infBanc>"}},
        {"991 documentos",
         inclusaoDFe,
         [&](TEventoMDFe& e) {
             // The base request has to bring at least two documents: 989 copies and 2 make 991,
             // the first count above the limit of 990.
             TDetEvento& d = inf(e).detEvento;
             for (int i = 0; i < 989; ++i)
                 *d.infDoc.New() = *d.infDoc[0];
         },
         {},
         {},
         {},
         {"ID:#1/infDoc() - Número de ocorrências maior que o máximo permitido - Máximo 990"}},
        {"evento sem data",
         encerramento,
         [&](TEventoMDFe& e) { inf(e).dhEvento = QDateTime(); },
         {{"dhEvento", ""}},
         {},
         {"1899"},
         {"ID:HP13/dhEvento() - Nenhum valor informado"}},
        {"chave com dígito errado",
         cancelamento,
         [&](TEventoMDFe& e) { inf(e).chMDFe[43] = QLatin1Char(inf(e).chMDFe[43] == u'0' ? '1' : '0'); },
         {},
         {},
         {},
         {"ID:HP12/chMDFe(Chave do DFe) - Chave de MDF-e inválida"}},
        {"tipo sem detalhe",
         cancelamento,
         [&](TEventoMDFe& e) { inf(e).tpEvento = E::teEncerramentoFisco; },
         {{"tpEvento", "310112"}},
         {"<detEvento versaoEvento=\"3.00\"></detEvento>"}},
        {"sem chave: identificador curto",
         cancelamento,
         [&](TEventoMDFe& e) { inf(e).chMDFe.clear(); },
         {},
         {},
         {},
         {"ID:HP07/ID() - ID de Evento inválido", "ID:HP12/chMDFe(Chave do DFe) - Nenhum valor informado",
          "ID:HP12/chMDFe(Chave do DFe) - Chave de MDF-e inválida"}},
    };
    // A fresh request per row, filled by its base before the change, since the change reaches into
    // Evento[0].
    for (const Caso& c : casos) {
        TEventoMDFe e;
        c.base(e);
        c.mudar(e);
        // The writing has to come before the alerts are read below, because it is what fills them.
        const QString x = escrever(e);
        for (const auto& [tag, valor] : c.valores)
            EXPECT_EQ(entre(x, QString::fromLatin1(tag)), QString::fromUtf8(valor)) << c.nome << ": " << tag;
        for (const char* t : c.contem)
            EXPECT_TRUE(x.contains(QString::fromUtf8(t))) << c.nome << ": " << t;
        for (const char* t : c.ausente)
            EXPECT_FALSE(x.contains(QString::fromUtf8(t))) << c.nome << ": " << t;
        const QStringList& l = e.ListaDeAlertas();
        // Stops the test on a different count: the loop below indexes the alerts by the expected
        // list and would run past the end of a shorter one.
        ASSERT_EQ(l.size(), qsizetype(c.alertas.size())) << c.nome << ": " << qPrintable(l.join('\n'));
        // Looks for a part of each alert at its own position, so the order counts but text around
        // the expected part does not.
        for (size_t i = 0; i < c.alertas.size(); ++i)
            EXPECT_TRUE(l[qsizetype(i)].contains(QString::fromUtf8(c.alertas[i])))
                << c.nome << ": " << qPrintable(l[i]);
    }
    // The identifier: "ID", the type, the key and the sequence in two digits.
    TEventoMDFe e;
    encerramento(e);
    e.Evento[0]->InfEvento.chMDFe = chave41;
    // Called for its effect alone: the identifier is set in the model while the request is
    // written.
    escrever(e);
    // 2 letters, 6 digits of type, 44 of key and 2 of sequence make 54 characters. Without the key
    // only 10 are left, the short identifier that the last row above expects an alert for.
    EXPECT_EQ(e.Evento[0]->InfEvento.Id, QStringLiteral("ID110112") + chave41 + QStringLiteral("01"));
}

TEST(MDFeEventoEscrita, NomeDoArquivoPorTipo) {
    // Drivers and documents share one suffix, so for the same manifest the name alone does not
    // tell these two types apart.
    const std::pair<E, const char*> tipos[] = {
        {E::teCancelamento, "-can-eve.xml"},           {E::teEncerramento, "-ped-eve.xml"},
        {E::teInclusaoCondutor, "-inc-eve.xml"},       {E::teInclusaoDFe, "-inc-eve.xml"},
        {E::tePagamentoOperacao, "-pag-eve.xml"},      {E::teConfirmaServMDFe, "-ser-eve.xml"},
        {E::teAlteracaoPagtoServMDFe, "-alt-eve.xml"},
    };
    TEventoMDFe e;
    // The request stays a closing throughout. The suffix follows the type passed in, and only the
    // key comes from the event.
    encerramento(e);
    for (const auto& [tipo, sufixo] : tipos)
        EXPECT_EQ(e.ObterNomeArquivo(tipo), chaveDoManifesto() + QLatin1String(sufixo));
    for (E outro : {E::teEncerramentoFisco, E::teCCe, E::teNaoMapeado}) {
        // Written out instead of using EXPECT_THROW because the message is checked too.
        // ADD_FAILURE is reached only if a name was returned.
        try {
            e.ObterNomeArquivo(outro);
            ADD_FAILURE() << "a name for type " << int(outro);
        } catch (const EventoException& x) {
            EXPECT_STREQ(x.what(), "Obter nome do arquivo de Evento não Implementado!");
        }
    }
    // An empty list fails on its first entry, whatever the type, and so does the writing.
    TEventoMDFe vazio;
    EXPECT_THROW(vazio.ObterNomeArquivo(E::teEncerramento), std::exception);
    EXPECT_THROW(vazio.ObterNomeArquivo(E::teCCe), std::exception);
    EXPECT_THROW(vazio.GerarXml(), std::exception);
}

} // namespace mdfe_evento_pedido
