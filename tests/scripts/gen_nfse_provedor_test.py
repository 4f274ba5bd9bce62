#!/usr/bin/env python3
"""scripts/gen-nfse-provedor on small data files: what it writes for a provider of rows and hooks, and the
faults it names by line; and scripts/gen-nfse-provedores taking the classe lines of the data files.

    gen_nfse_provedor_test.py <source root>
"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(__file__)))
GERADOR = os.path.join(ROOT, "scripts", "gen-nfse-provedor")
TABELA = os.path.join(ROOT, "scripts", "gen-nfse-provedores")

PROVEDOR = """# Xyz: a city of tests.

inclui "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"

escritor TNFSeW_Xyz : TNFSeW_ABRASFv2
    # The group the city spells otherwise.
    gancho DefinirConfiguracao
leitor TNFSeR_Xyz = TNFSeR_ABRASFv2
cliente TRUVeNFSeXWebserviceXyz = Soap11 tabela clienteXyz

tabela clienteXyz
    declaracoes "xmlns:nfse" vcNameSpace
    prefixoAcao vcNenhum
    mensagem "nfseDadosMsg" emEscapado
    limpeza lpBody
    limpeza lpSubstituir "a#b" "c"
    operacoes
        metodo tmGerar
        elemento "nfse:GerarNfse"
        resposta "GerarNfseResult" "GerarNfseResposta"
    operacoes tmCancelarNFSe "nfse:CancelarNfse"

classe Xyz ABRASFv2 ABRASFv2 registrarProvedorXyz   # the provider
    escritor TNFSeW_Xyz
    leitor TNFSeR_Xyz
    cliente TRUVeNFSeXWebserviceXyz
    configuracao
        ConfigGeral.ModoEnvio = TmodoEnvio::meUnitario
        ConfigGeral.QuebradeLinha = "&#xA;"
        DefinirTodosSchemas "nfse_xyz.xsd"
    protegido
    # Every answer read by the city's own rule.
    gancho ValidarMensagemSchema
    gancho VerificarChavesRequeridas {}
    privado
    membro QStringList FGuardados;
"""


def ler(caminho):
    if not os.path.exists(caminho):
        return ""
    with open(caminho, encoding="utf-8") as f:
        return f.read()


def escrever(caminho, texto):
    with open(caminho, "w", encoding="utf-8") as f:
        f.write(texto)


def gerar(texto, nome="nfse_provider_xyz.provedor"):
    d = tempfile.mkdtemp()
    caminho = os.path.join(d, nome)
    escrever(caminho, texto)
    h, c = os.path.join(d, "x.h"), os.path.join(d, "x.cpp")
    r = subprocess.run([sys.executable, GERADOR, caminho, h, c], capture_output=True, text=True)
    return r.returncode, r.stderr, ler(h), ler(c), caminho


class Gerador(unittest.TestCase):
    def test_provedor_de_linhas_e_ganchos(self):
        rc, err, h, c, _ = gerar(PROVEDOR)
        self.assertEqual(rc, 0, err)
        # The hooks' declarations come from the bases, with their parameters and override.
        self.assertIn("void ValidarMensagemSchema(TNFSeWebserviceResponse& Response, "
                      "RUVeNFSeXConversao::TMetodo AMetodo) override;", h)
        self.assertIn("void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override {}", h)
        self.assertIn("protected:\n    // Every answer read by the city's own rule.\n    void ValidarMensagemSchema", h)
        self.assertIn("private:\n    QStringList FGuardados;", h)
        self.assertIn('#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"', h)
        self.assertIn("using TNFSeR_Xyz = TNFSeR_ABRASFv2;", h)
        self.assertIn("using TRUVeNFSeXWebserviceXyz = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteXyz>;", h)
        self.assertIn("TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Xyz, TNFSeR_Xyz,", h)
        # The writer's constructor calls its configuration, as the family's does.
        self.assertIn("TNFSeW_Xyz::TNFSeW_Xyz(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {\n"
                      "    TNFSeW_Xyz::DefinirConfiguracao();", c)
        # Table members in order, enumerators qualified, a '#' inside a text kept.
        self.assertIn('.limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpSubstituir, "a#b", "c"}}', c)
        self.assertIn('.resposta = {"GerarNfseResult", "GerarNfseResposta"}', c)
        self.assertIn('{RUVeNFSeXConversao::TMetodo::tmCancelarNFSe, "nfse:CancelarNfse"}', c)
        self.assertLess(c.index(".declaracoes"), c.index(".prefixoAcao"))
        # The configuration after the base's, in the rows' order.
        cfg = c[c.index("::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes)"):]
        self.assertLess(cfg.index("TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);"),
                        cfg.index("ConfigGeral.ModoEnvio = TmodoEnvio::meUnitario;"))
        self.assertIn('ConfigGeral.QuebradeLinha = QStringLiteral("&#xA;");', cfg)
        self.assertIn('DefinirTodosSchemas(QStringLiteral("nfse_xyz.xsd"));', cfg)
        self.assertIn('RegistrarProvedor<TRUVeNFSeProviderXyz>(ARegistro, QStringLiteral("TRUVeNFSeProviderXyz"));', c)

    def test_configuracao_do_escritor_em_linhas(self):
        # The writer's settings as rows: several members taking one value, one hanging on a city's parameter.
        texto = PROVEDOR.replace("    gancho DefinirConfiguracao\n", "    configuracao\n"
                                 "        NrOcorrDiscriminacao_1 NrOcorrCodigoMunic_1 = -1\n"
                                 "        TagTomador = \"TomadorServico\"\n"
                                 "        DivAliq100 = sem parametro \"NaoDividir100\"\n"
                                 "        NrOcorrValorIss = se parametro \"GerarTag\" valor \"ValorIss\" 1 senao -1\n", 1)
        texto = texto.replace("        ConfigGeral.QuebradeLinha = \"&#xA;\"\n",
                              "        ConfigGeral.QuebradeLinha = se parametro \"SemQuebra\" \"\" senao \"&#xA;\"\n", 1)
        rc, err, h, c, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("AOwner);\n    void DefinirConfiguracao() override;", h)
        w = c[c.index("void TNFSeW_Xyz::DefinirConfiguracao() {"):]
        w = w[:w.index("\n}\n")]
        self.assertEqual(w.splitlines()[1:], [
            "    TNFSeW_ABRASFv2::DefinirConfiguracao();",
            "    NrOcorrDiscriminacao_1 = -1;",
            "    NrOcorrCodigoMunic_1 = -1;",
            '    TagTomador = QStringLiteral("TomadorServico");',
            '    DivAliq100 = !Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("NaoDividir100"));',
            '    NrOcorrValorIss = Provider().GetConfigGeral().Params().ParamTemValor(QStringLiteral("GerarTag"), '
            'QStringLiteral("ValorIss")) ? 1 : -1;'])
        # The provider's own rows read the parameters it holds.
        self.assertIn('ConfigGeral.QuebradeLinha = ConfigGeral.Params().TemParametro(QStringLiteral("SemQuebra")) '
                      '? QStringLiteral("") : QStringLiteral("&#xA;");', c)
        for linha, mensagem in (("        DivAliq100 = sem \"NaoDividir100\"\n", "a value of a parameter"),
                                ("        DivAliq100 = sem parametro NaoDividir100\n", "named as a \"text\""),
                                ("        DivAliq100 = com parametro \"P\" valor V\n", "value is a \"text\""),
                                ("        DivAliq100 = true\n    gancho DefinirConfiguracao\n", "not both")):
            with self.subTest(linha.strip()):
                rc, err, h, _, _ = gerar(texto.replace("        DivAliq100 = sem parametro \"NaoDividir100\"\n",
                                                       linha, 1))
                self.assertEqual(rc, 1)
                self.assertIn(mensagem, err)
                self.assertEqual(h, "")

    def test_provedor_de_leiaute_proprio(self):
        # The own-layout family: the writer and reader over the frame's bases, the provider over the family's
        # class, each hook declared as the nearest base declares it.
        rc, err, h, c, _ = gerar("""escritor TNFSeW_Xyz : TNFSeWClass
    gancho GerarXml
leitor TNFSeR_Xyz : TNFSeRClass
    gancho LerXml
cliente TRUVeNFSeXWebserviceXyz : NoSoap
    gancho GerarNFSe
classe Xyz Proprio Proprio registrarProvedorXyz
    escritor TNFSeW_Xyz
    leitor TNFSeR_Xyz
    cliente TRUVeNFSeXWebserviceXyz
    protegido
    gancho PrepararEmite
    gancho TratarRetornoEmite resposta campos::xyz::respostas::emite
    gancho TratarRetornoCancelaNFSe resposta campos::xyz::respostas::cancela Ganchos()
    gancho TratarRetornoConsultaNFSeporNumero resposta campos::xyz::respostas::numero
""")
        self.assertEqual(rc, 0, err)
        # An answer read through its rows, with the provider's hooks of that reading when named.
        self.assertIn("    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override { "
                      "LerRespostaPropria(Response, campos::xyz::respostas::emite); }", h)
        self.assertIn("LerRespostaPropria(Response, campos::xyz::respostas::cancela, Ganchos());", h)
        # A base that leaves the response unnamed: named here.
        self.assertIn("void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override { "
                      "LerRespostaPropria(Response, campos::xyz::respostas::numero); }", h)
        self.assertIn('#include "fiscal/nfse/nfse_provider_proprio.h"', h)
        self.assertIn("class TNFSeW_Xyz : public TNFSeWClass {", h)
        self.assertIn("    bool GerarXml() override;", h)
        self.assertIn("    bool LerXml() override;", h)
        self.assertIn("    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;", h)
        self.assertIn("TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Xyz, TNFSeR_Xyz,", h)
        self.assertIn("    void PrepararEmite(TNFSeEmiteResponse& Response) override;", h)
        self.assertIn('RegistrarProvedor<TRUVeNFSeProviderXyz>(ARegistro, QStringLiteral("TRUVeNFSeProviderXyz"));', c)

    def test_provedor_sobre_classe_partilhada_da_familia(self):
        # "deriva": the C++ base is a shared class of the family's, whose hooks are found and whose settings
        # come first; the classe line keeps the family for the manager's table.
        texto = """inclui "fiscal/nfse/providers/proprio/nfse_json_nota.h"
escritor TNFSeW_Xyz : TNFSeWClass
    gancho GerarXml
leitor TNFSeR_Xyz = TNFSeR_JsonNota
cliente TRUVeNFSeXWebserviceXyz = TRUVeNFSeXWebserviceJsonNota
classe Xyz Proprio Proprio registrarProvedorXyz
    deriva JsonNota
    escritor TNFSeW_Xyz
    leitor TNFSeR_Xyz
    cliente TRUVeNFSeXWebserviceXyz
    configuracao
        ConfigGeral.DetalharServico = true
    protegido
    gancho LerErros
"""
        rc, err, h, c, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("TProvedorMunicipal<TRUVeNFSeProviderJsonNota, TNFSeW_Xyz, TNFSeR_Xyz,", h)
        self.assertIn("    void LerErros(const TRUVeJSONObject& AResposta, TNFSeWebserviceResponse& Response) "
                      "override;", h)
        self.assertIn("    TRUVeNFSeProviderJsonNota::DefinirConfiguracao(AConfiguracoes);\n"
                      "    ConfigGeral.DetalharServico = true;", c)
        # Without it the hook is nowhere in the family's base; a malformed line is named.
        rc, err, _, _, _ = gerar(texto.replace("    deriva JsonNota\n", ""))
        self.assertEqual(rc, 1)
        self.assertIn("no base of TRUVeNFSeProviderProprio declares a virtual LerErros", err)
        rc, err, _, _, _ = gerar(texto.replace("    deriva JsonNota\n", "    deriva\n"))
        self.assertEqual(rc, 1)
        self.assertRegex(err, r":7: a deriva line is")

    def test_cliente_com_operacoes_nacionais(self):
        # The national operations over the transport: a hook the template overrides is declared as the
        # template has it (its first parameter unnamed), one only the transport has as the transport does.
        texto = PROVEDOR.replace(
            "cliente TRUVeNFSeXWebserviceXyz = Soap11 tabela clienteXyz\n",
            "cliente TRUVeNFSeXWebserviceXyz : Soap11 nacionais tabela clienteXyz\n"
            "    gancho EnviarEvento\n    gancho TratarXmlRetornado\n", 1)
        rc, err, h, _, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("class TRUVeNFSeXWebserviceXyz : public "
                      "providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {\n"
                      "public:\n    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;", h)
        self.assertIn("const TTabelaCliente* Tabela() const override { return &clienteXyz(); }", h)
        self.assertIn("QString EnviarEvento(const QString&, const QString& AMSG) override;", h)
        self.assertIn("QString TratarXmlRetornado(const QString& aXML) override;", h)

    def test_tabela_do_pedido_abrasf(self):
        # The request wrapper's members as rows: the wrapper made once, its client table handed out.
        texto = PROVEDOR.replace("cliente TRUVeNFSeXWebserviceXyz = Soap11 tabela clienteXyz\n",
                                 "cliente TRUVeNFSeXWebserviceXyz : Soap11 tabela clienteXyz\n"
                                 "    protegido\n    gancho CabecalhoSoap\n")
        i = texto.index("tabela clienteXyz\n    declaracoes")
        texto = texto[:i] + ("tabela clienteXyz pedido\n"
                             "    declaracao \"xmlns:nfse\" vcNameSpace kNameSpaceServicoAbrasf\n"
                             "    acao apMaiusculas\n"
                             "    acoesProprias tmConsultarNFSePorFaixa \"a/FAIXA\"\n"
                             "    caminho \"return\" \"outputXML\"\n"
                             "    limpeza lpBody\n\n") + texto[texto.index("classe Xyz"):]
        rc, err, h, c, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("static const TTabelaPedidoAbrasf t{{", c)
        self.assertIn('.declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf}', c)
        self.assertIn(".acao = TAcaoPedido::apMaiusculas", c)
        self.assertIn('.acoesProprias = {{RUVeNFSeXConversao::TMetodo::tmConsultarNFSePorFaixa, "a/FAIXA"}}', c)
        self.assertIn('.caminho = {"return", "outputXML"}', c)
        self.assertIn("return t.Tabela();", c)
        self.assertLess(c.index(".acao ="), c.index(".caminho ="))
        self.assertIn("const TTabelaCliente* Tabela() const override { return &clienteXyz(); }", h)
        # A member of the client table is none of the wrapper's.
        rc, err, h, _, _ = gerar(texto.replace("    acao apMaiusculas\n",
                                               "    acao apMaiusculas\n    operacoes abrasf2\n"))
        self.assertEqual(rc, 1)
        self.assertIn("TPedidoAbrasf has no member operacoes", err)

    def test_lista_partilhada_da_tabela(self):
        # A list member taken whole from a shared function, in its place among the members; a table may not
        # also give rows of its own to that list.
        texto = PROVEDOR.replace("    limpeza lpBody\n    limpeza lpSubstituir \"a#b\" \"c\"\n",
                                 "    limpeza LimpezaComum()\n", 1)
        rc, err, _, c, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn(".limpeza = LimpezaComum(),\n        .operacoes = {{", c)
        texto2 = texto.replace("    limpeza LimpezaComum()\n", "    limpeza LimpezaComum()\n    limpeza lpBody\n", 1)
        rc, err, _, _, caminho = gerar(texto2)
        self.assertEqual(rc, 1)
        self.assertIn("a shared list or its own rows", err)
        linha = texto2[:texto2.index("    limpeza lpBody")].count("\n") + 1
        self.assertIn(f"{os.path.basename(caminho)}:{linha}:", err)

    def test_provedor_dentro_de_um_molde(self):
        # A template of shared hooks around the family's provider: its hooks are found in the template, the
        # family's still in the family; around the whole provider, the template's constructors are taken.
        texto = PROVEDOR.replace("    configuracao\n", "    envolve base TGiapOperacoes\n"
                                 "    gancho LerMensagensGiap\n    configuracao\n", 1)
        rc, err, h, _, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("    : public TProvedorMunicipal<TGiapOperacoes<TRUVeNFSeProviderABRASFv2>, TNFSeW_Xyz, "
                      "TNFSeR_Xyz,", h)
        self.assertIn("void LerMensagensGiap(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response) "
                      "override;", h)
        self.assertIn("void ValidarMensagemSchema(TNFSeWebserviceResponse& Response, ", h)
        rc, err, h, _, _ = gerar(PROVEDOR.replace("    configuracao\n", "    envolve TRegimeXyz\n    configuracao\n", 1))
        self.assertEqual(rc, 0, err)
        self.assertIn("    : public TRegimeXyz<TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Xyz, TNFSeR_Xyz,\n"
                      "                                TRUVeNFSeXWebserviceXyz>> {\npublic:\n"
                      "    using TRegimeXyz::TRegimeXyz;", h)

    def test_provedor_sobre_um_modelo_da_familia(self):
        # "modelo": the C++ base a class template taking the line's arguments, then the writer, reader and
        # client; its hooks found before the family's, its settings under the rows. A "familia" of the file is
        # a provider class of its own with hooks and settings, never registered.
        texto = PROVEDOR.replace("    configuracao\n", "    modelo TProvedorApiPropriaSoap TAbrasf2DaXyz\n"
                                 "    configuracao\n", 1).replace(
            "classe Xyz ABRASFv2 ABRASFv2", "classe Xyz PadraoNacional PadraoNacional", 1).replace(
            "classe Xyz", "# The family's builders.\nfamilia TAbrasf2DaXyz : TFamiliaAbrasf2DaApiPropria\n"
            "    configuracao\n        ConfigMsgDados.UsarNumLoteConsLote = false\n    protegido\n"
            "    gancho EnvioPaginado\n\nclasse Xyz", 1).replace(
            "    gancho ValidarMensagemSchema\n", "    gancho ValidarMensagemSchema\n    gancho PrepararConsultaNFSe\n", 1)
        texto = 'inclui "fiscal/nfse/providers/abrasf2/abrasf2_api_propria.h"\n' + texto
        rc, err, h, c, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("// The family's builders.\nclass TAbrasf2DaXyz : public TFamiliaAbrasf2DaApiPropria {\npublic:\n"
                      "    using TFamiliaAbrasf2DaApiPropria::TFamiliaAbrasf2DaApiPropria;\n"
                      "    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;\n\nprotected:\n"
                      "    QString EnvioPaginado(TConsultaPaginada AConsulta) const override;\n};", h)
        self.assertLess(h.index("class TAbrasf2DaXyz"), h.index("class TRUVeNFSeProviderXyz"))
        self.assertIn("    : public TProvedorApiPropriaSoap<TAbrasf2DaXyz, TNFSeW_Xyz, TNFSeR_Xyz, "
                      "TRUVeNFSeXWebserviceXyz> {\npublic:\n    using TProvedorApiPropriaSoap::TProvedorApiPropriaSoap;", h)
        # The template's own hook, as the template declares it.
        self.assertIn("    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) override;", h)
        self.assertIn("void TAbrasf2DaXyz::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {\n"
                      "    TFamiliaAbrasf2DaApiPropria::DefinirConfiguracao(AConfiguracoes);\n"
                      "    ConfigMsgDados.UsarNumLoteConsLote = false;\n}", c)
        self.assertIn("    TProvedorApiPropriaSoap::DefinirConfiguracao(AConfiguracoes);\n"
                      "    ConfigGeral.ModoEnvio = TmodoEnvio::meUnitario;", c)
        self.assertNotIn("TAbrasf2DaXyz>(ARegistro", c)
        casos = [
            ("    modelo TProvedorApiPropriaSoap TAbrasf2DaXyz\n", "    modelo\n", "a modelo line is"),
            ("    modelo TProvedorApiPropriaSoap TAbrasf2DaXyz\n",
             "    modelo TProvedorApiPropriaSoap TAbrasf2DaXyz\n    envolve TRegimeXyz\n", "has no envolve"),
            ("    cliente TRUVeNFSeXWebserviceXyz\n", "", "names its writer, reader and client"),
            ("familia TAbrasf2DaXyz : TFamiliaAbrasf2DaApiPropria\n", "familia TAbrasf2DaXyz\n",
             "a familia line is"),
            ("    gancho EnvioPaginado\n", "    gancho EnvioPaginado\n    gancho DefinirConfiguracao\n",
             "as rows or as a hook"),
        ]
        for antes, depois, mensagem in casos:
            with self.subTest(mensagem):
                self.assertIn(antes, texto)
                rc, err, h, _, _ = gerar(texto.replace(antes, depois, 1))
                self.assertEqual(rc, 1)
                self.assertIn(mensagem, err)
                self.assertEqual(h, "")

    def test_configuracao_chama_funcao_da_familia(self):
        # A configuration row may call a family's function by its qualified name, in the rows' order.
        rc, err, _, c, _ = gerar(PROVEDOR.replace(
            '        DefinirTodosSchemas "nfse_xyz.xsd"\n',
            '        DefinirTodosSchemas "nfse_xyz.xsd"\n        json_nota::ConfigurarJson ConfigGeral\n', 1))
        self.assertEqual(rc, 0, err)
        self.assertIn('DefinirTodosSchemas(QStringLiteral("nfse_xyz.xsd"));\n'
                      '    json_nota::ConfigurarJson(ConfigGeral);', c)
        rc, err, _, _, _ = gerar(PROVEDOR.replace(
            '        DefinirTodosSchemas "nfse_xyz.xsd"\n', '        json_nota::configurar ConfigGeral\n', 1))
        self.assertEqual(rc, 1)
        self.assertIn("a configuration row", err)

    def test_declaracao_num_espaco_de_nomes_proprio(self):
        texto = PROVEDOR.replace('inclui "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"\n',
                                 'inclui "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"\n'
                                 "declaracao namespace xyz { QString Arquivo(int ALinhas); }\n", 1)
        rc, err, h, _, _ = gerar(texto)
        self.assertEqual(rc, 0, err)
        self.assertIn("namespace xyz { QString Arquivo(int ALinhas); }", h)
        self.assertLess(h.index("namespace talvex::nfse {"), h.index("namespace xyz {"))

    def test_falhas_nomeiam_a_linha(self):
        casos = [
            # (what is changed, the line, a piece of the message)
            ("    gancho ValidarMensagemSchema\n", "    gancho NaoExiste\n", "no base of TRUVeNFSeProviderABRASFv2"),
            ("    prefixoAcao vcNenhum\n", "    prefixoAcao vcNenhum\n    declaracoesCorpo \"x\"\n",
             "out of the order"),
            ("    limpeza lpBody\n", "    limpeza lpBody\n    limpeza qualquer\n", "is no value of a table"),
            ("    mensagem \"nfseDadosMsg\" emEscapado\n", "    mensagens \"x\"\n", "has no member mensagens"),
            ("classe Xyz ABRASFv2 ABRASFv2", "classe Xyz ABRASFv2 Outra", "is not a family"),
            ("    configuracao\n", "    configuracao\n        ConfigGeral.X = 1 2\n", "a configuration row"),
            ("    gancho VerificarChavesRequeridas {}\n",
             "    gancho VerificarChavesRequeridas {}\n    gancho VerificarChavesRequeridas\n", "named twice"),
            ("    cliente TRUVeNFSeXWebserviceXyz\n", "    cliente outro-cliente\n", "is no cliente class name"),
            ("        elemento \"nfse:GerarNfse\"\n", "      elemento \"nfse:GerarNfse\"\n", "indentation"),
            ("    configuracao\n", "    envolve base\n    configuracao\n", "an envolve line"),
            ('inclui "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"\n',
             'inclui "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"\ndeclaracao namespace xyz { int f() }\n',
             "a declaration line is"),
        ]
        for antes, depois, mensagem in casos:
            with self.subTest(depois.strip()):
                self.assertIn(antes, PROVEDOR)
                texto = PROVEDOR.replace(antes, depois, 1)
                linha = texto[:texto.index(depois) + len(depois.rstrip("\n"))].count("\n") + 1
                rc, err, h, _, caminho = gerar(texto)
                self.assertEqual(rc, 1)
                self.assertIn(mensagem, err)
                self.assertRegex(err, rf"{os.path.basename(caminho)}:(\d+):")
                n = int(err.split(os.path.basename(caminho) + ":")[1].split(":")[0])
                self.assertIn(n, (linha, linha - depois.count("\n") + 1), err)
                self.assertEqual(h, "")


class Tabela(unittest.TestCase):
    def rodar(self, tabela, dados):
        d = tempfile.mkdtemp()
        t = os.path.join(d, "p.tabela")
        escrever(t, tabela)
        caminhos = []
        for i, x in enumerate(dados):
            caminhos.append(os.path.join(d, f"p{i}.provedor"))
            escrever(caminhos[-1], x)
        out = os.path.join(d, "o.cpp")
        r = subprocess.run([sys.executable, TABELA, t, out] + caminhos, capture_output=True, text=True)
        return r.returncode, r.stderr, ler(out)

    def test_classes_dos_arquivos_de_dados(self):
        rc, err, out = self.rodar("regra Adm * * Xyz\n", [PROVEDOR])
        self.assertEqual(rc, 0, err)
        self.assertIn('{"TRUVeNFSeProviderXyz", "TRUVeNFSeProviderABRASFv2", "TRUVeNFSeProviderABRASFv2"}', out)
        self.assertIn("&talvex::nfse::providers::registrarProvedorXyz,", out)
        # A class in a data file and in the table is listed twice, named where it was first.
        rc, err, _ = self.rodar("regra Adm * * Xyz\nclasse Xyz ABRASFv2 ABRASFv2 registrarProvedorXyz\n",
                                [PROVEDOR])
        self.assertEqual(rc, 1)
        self.assertRegex(err, r"p0\.provedor:\d+: Xyz is listed already, at .*p\.tabela:2")
        # A data file's class that no rule names.
        rc, err, _ = self.rodar("", [PROVEDOR])
        self.assertEqual(rc, 1)
        self.assertRegex(err, r"p0\.provedor:\d+: no regra names Xyz")


if __name__ == "__main__":
    unittest.main()
