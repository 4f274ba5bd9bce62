#!/usr/bin/env python3
"""scripts/gen-nfse-city-table on a small list (with the program's own matching table), and the committed table
against its sources.

    gen_nfse_city_table_test.py <source root>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(__file__)))
SCRIPT = os.path.join(ROOT, "scripts", "gen-nfse-city-table")
FONTES = os.path.join(ROOT, "resources", "servicos", "fontes", "nfse")

MUNICIPIOS = """codigo_ibge,nome,latitude,longitude,capital,codigo_uf,siafi_id,ddd,fuso_horario
3106200,Belo Horizonte,0,0,1,31,1,31,x
4108304,Foz do Iguaçu,0,0,0,41,1,45,x
4209300,Lages,0,0,0,42,1,49,x
4202305,Biguaçu,0,0,0,42,1,48,x
3148004,Patos de Minas,0,0,0,31,1,34,x
3156700,Sabará,0,0,0,31,1,31,x
4307708,Esteio,0,0,0,43,1,51,x
2800308,Aracaju,0,0,0,28,1,79,x
3151800,Poços de Caldas,0,0,0,31,1,35,x
4113700,Londrina,0,0,0,41,1,43,x
3552205,Sorocaba,0,0,0,35,1,15,x
3509502,Campinas,0,0,0,35,1,19,x
3549904,São José dos Campos,0,0,0,35,1,12,x
3543402,Ribeirão Preto,0,0,0,35,1,16,x
3301702,Duque de Caxias,0,0,0,33,1,21,x
3516200,Franca,0,0,0,35,1,16,x
"""

LISTA = """ibge,nome,uf,sistema,producao,homologacao,operacoes_producao,operacoes_homologacao
3106200,Belo Horizonte - MG,MG,BHISS,https://bhissdigital.pbh.gov.br/ws,https://bhisshomologa.pbh.gov.br/ws,,
4108304,Foz do Iguaçu - PR,PR,LEXSOM,http://nfse.pmfi.pr.gov.br/nfsews/nfse.asmx,http://homologa.nfse.pmfi.pr.gov.br/nfsews/nfse.asmx,,
4209300,Lages - SC,SC,BETHA,https://e-gov.betha.com.br/lages/nfseWS,,,
4202305,Biguaçu - SC,SC,BETHA,,,,
4202305,Biguaçu - SC,SC,IPM,,,,
3148004,Patos de Minas - MG,MG,CONSIST,http://200.162.29.193:8080/axis2/services/eISSWService,,,
3156700,Sabará - MG,MG,CONSIST,,,,
4307708,Esteio - RS,RS,THEMA,https://nfse.esteio.rs.gov.br/thema-nfse/services/NFSEremessa,https://jdbc:oracle:thin:@srv-oracle.thema.inf.br:1521/nfsehml/services/NFSEremessa,,
2800308,Aracaju - SE,SE,WEBISS_202,https://aracajuse.webiss.com.br/ws/nfse.asmx,https://homologacao.webiss.com.br/ws/nfse.asmx,,
3151800,Poços de Caldas - MG,MG,GOVDIGITAL,,,,
4113700,Londrina - PR,PR,SIGCORP_SIGISS,,,,
3552205,Sorocaba - SP,SP,DSF,,,,
3549904,São José dos Campos - SP,SP,DSF,http://issdigital.sjc.sp.gov.br/WsNFe2/LoteRps.jws,,,
3301702,Duque de Caxias - RJ,RJ,ISSNET,http://www.issnetonline.com.br/webserviceabrasf/duquedecaxias/servicos.asmx,,,
3516200,Franca - SP,SP,GINFES,,,,
CONAN,Geral - CONAN,XX,CONAM,https://nfe.etransparencia.com.br/webservice/aws_nfe.aspx,,,
"""

COMPLEMENTAR = """ibge,nome,uf,sistema,producao,homologacao,fonte,nota
3509502,Campinas - SP,SP,DSF,http://issdigital.campinas.sp.gov.br/WsNFe2/LoteRps.jws,http://issdigital.campinas.sp.gov.br/WsNFe2/LoteRps.jws,B,
3543402,Ribeirão Preto - SP,SP,ISSNET,https://www.issnetonline.com.br/webserviceabrasf/ribeiraopreto/servicos.asmx,,B,
3301702,Duque de Caxias - RJ,RJ,ISSNET,https://www.issnetonline.com.br/webserviceabrasf/duquedecaxias/servicos.asmx,,B,
GINFES,Geral - GINFES,XX,GINFES,https://producao.ginfes.com.br/ServiceGinfesImpl,https://homologacao.ginfes.com.br/ServiceGinfesImpl,B,
BETHA,Geral - BETHA,XX,BETHA,http://e-gov.betha.com.br/e-nota-contribuinte-ws/nfseWS,,C,
"""

# A provider's own city list: its rows stand, and the list only brings the addresses.
PROVEDOR = """ibge,nome,uf,provedor,versao,params,producao,homologacao,soapaction
3106200,Belo Horizonte,MG,BHISS,,NaoDividir100:,,,
4113700,Londrina,PR,SigISS,1.03,,,,urn:sigiss_ws
3509502,Campinas,SP,ISSCampinas,,,,,
3549904,São José dos Campos,SP,ISSDSF,2.03,,,,
"""


def secoes(texto):
    """Section name -> its lines (key=value), in order."""
    out, atual = {}, None
    for linha in texto.splitlines():
        if linha.startswith("["):
            atual = out.setdefault(linha[1:-1], [])
        elif atual is not None and linha and not linha.startswith(";"):
            atual.append(linha)
    return out


class GeradorNaListaPequena(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp()
        fontes = os.path.join(cls.dir, "fontes")
        os.mkdir(fontes)
        shutil.copy(os.path.join(FONTES, "sistemas.csv"), fontes)
        for nome, texto in (("cidades-sistemas.csv", LISTA), ("enderecos-complementares.csv", COMPLEMENTAR),
                            ("provedor-Teste.csv", PROVEDOR)):
            with open(os.path.join(fontes, nome), "w", encoding="utf-8") as f:
                f.write(texto)
        municipios = os.path.join(cls.dir, "municipios.csv")
        with open(municipios, "w", encoding="utf-8") as f:
            f.write(MUNICIPIOS)
        cls.saida = os.path.join(cls.dir, "tabela.ini")
        cls.args = [sys.executable, SCRIPT, "--fontes", fontes, "--municipios", municipios, "--saida", cls.saida]
        r = subprocess.run(cls.args, capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise AssertionError(r.stderr)
        cls.relatorio = r.stdout.splitlines()
        with open(cls.saida, encoding="cp1252") as f:
            cls.tabela = secoes(f.read())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def impresso(self, linha):
        self.assertIn(linha, self.relatorio)

    def test_cities_as_written(self):
        casos = {
            # a matched city with its addresses, one per environment
            "4108304": ["Nome=Foz do Iguaçu", "UF=PR", "Provedor=Lexsom",
                        "ProRecepcionar=http://nfse.pmfi.pr.gov.br/nfsews/nfse.asmx",
                        "HomRecepcionar=http://homologa.nfse.pmfi.pr.gov.br/nfsews/nfse.asmx"],
            # the provider's own row keeps its Params and takes the list's addresses
            "3106200": ["Nome=Belo Horizonte", "UF=MG", "Provedor=BHISS", "Params=NaoDividir100:",
                        "ProRecepcionar=https://bhissdigital.pbh.gov.br/ws",
                        "HomRecepcionar=https://bhisshomologa.pbh.gov.br/ws"],
            # the version from the name
            "2800308": ["Nome=Aracaju", "UF=SE", "Provedor=WebISS", "Versao=2.02",
                        "ProRecepcionar=https://aracajuse.webiss.com.br/ws/nfse.asmx",
                        "HomRecepcionar=https://homologacao.webiss.com.br/ws/nfse.asmx"],
            # an own-API system: the provider only, its SOAP address never under a class that calls others
            "4209300": ["Nome=Lages", "UF=SC", "Provedor=Betha"],
            # claimed by two providers: left out
            "4202305": ["Nome=Biguaçu", "UF=SC"],
            # an unmatched system: no provider
            "3148004": ["Nome=Patos de Minas", "UF=MG"],
            # the address with a user part left out, the other environment kept
            "4307708": ["Nome=Esteio", "UF=RS", "Provedor=Thema",
                        "ProRecepcionar=https://nfse.esteio.rs.gov.br/thema-nfse/services/NFSEremessa"],
            # a name of two providers, decided by the provider's own list (with the city's action base)
            "4113700": ["Nome=Londrina", "UF=PR", "Provedor=SigISS", "Versao=1.03", "ProSoapAction=urn:sigiss_ws"],
            # ... and left unmatched without one
            "3552205": ["Nome=Sorocaba", "UF=SP"],
            # the complementary list fills a city the main list gives no address, with the path row's operation
            "3509502": ["Nome=Campinas", "UF=SP", "Provedor=ISSCampinas",
                        "ProRecepcionar=http://issdigital.campinas.sp.gov.br/WsNFe2/LoteRps.jws",
                        "HomRecepcionar=http://issdigital.campinas.sp.gov.br/WsNFe2/LoteRps.jws"],
            # the 1.00 service's form is never written under a 2.03 class
            "3549904": ["Nome=São José dos Campos", "UF=SP", "Provedor=ISSDSF", "Versao=2.03"],
            # a city only the complementary list has
            "3543402": ["Nome=Ribeirão Preto", "UF=SP", "Provedor=ISSNet",
                        "ProRecepcionar=https://www.issnetonline.com.br/webserviceabrasf/ribeiraopreto/servicos.asmx"],
            # the two lists disagree: the main list's row stands
            "3301702": ["Nome=Duque de Caxias", "UF=RJ", "Provedor=ISSNet",
                        "ProRecepcionar=https://www.issnetonline.com.br/webserviceabrasf/duquedecaxias/servicos.asmx"],
        }
        for code, linhas in casos.items():
            with self.subTest(code):
                self.assertEqual(self.tabela[code], linhas)

    def test_provider_sections(self):
        self.assertEqual(self.tabela["Ginfes"], ["ProRecepcionar=https://producao.ginfes.com.br/ServiceGinfesImpl",
                                                 "HomRecepcionar=https://homologacao.ginfes.com.br/ServiceGinfesImpl"])
        self.assertEqual(self.tabela["Conam"],
                         ["ProRecepcionar=https://nfe.etransparencia.com.br/webservice/aws_nfe.aspx"])
        self.assertNotIn("Betha", self.tabela)
        self.assertEqual(len(self.tabela), 16 + 2)

    def test_what_it_prints(self):
        # An unmatched system is printed with why (the matching table's note, or why a name of several providers
        # gives none) and its cities.
        self.impresso("unmatched system: CONSIST (no provider class serves Consist's eISS service "
                      "(.../axis2/services/eISSWService)): 3148004 Patos de Minas, 3156700 Sabará")
        self.impresso("unmatched system: DSF (one name for DSF ISSDSF ISSCampinas: neither a provider's own city "
                      "list nor a peer places the city): 3552205 Sorocaba")
        self.impresso("city claimed twice (left out): 4202305 Biguaçu: BETHA (Betha), IPM (IPM)")
        self.impresso("address left out (not an absolute http(s) address with a host and no user part): "
                      "4307708 Esteio: https://jdbc:oracle:thin:@srv-oracle.thema.inf.br:1521/nfsehml/services/"
                      "NFSEremessa")
        self.impresso("address unused (the provider's own API serves the city): "
                      "4209300 Lages: https://e-gov.betha.com.br/lages/nfseWS")
        self.impresso("address unused (the provider's own API serves the city): "
                      "BETHA (enderecos-complementares.csv): http://e-gov.betha.com.br/e-nota-contribuinte-ws/nfseWS")
        # A city whose sources give no version its provider's classes serve is left out, never given 1.00.
        self.impresso("city left out (no version of its sources is one a class serves): 3151800 Poços de Caldas: "
                      "GovDigital has classes for 2.00, 2.01; the sources give none")
        self.impresso("address left out (the service of another provider class): 3549904 São José dos Campos: "
                      "http://issdigital.sjc.sp.gov.br/WsNFe2/LoteRps.jws is not a service ISSDSF 2.03 calls")
        # The same address over https replaces the main list's http one, printed as nothing.
        self.assertFalse(any("3301702" in linha for linha in self.relatorio), self.relatorio)
        self.assertTrue(self.relatorio[-1].startswith("entries 16; cities with a provider 11; provider sections 2;"),
                        self.relatorio[-1])

    def test_check_tells_whether_the_file_agrees(self):
        self.assertEqual(subprocess.run(self.args + ["--check"], capture_output=True, timeout=60).returncode, 0)
        with open(self.saida, "ab") as f:
            f.write(b"\n")
        self.assertEqual(subprocess.run(self.args + ["--check"], capture_output=True, timeout=60).returncode, 1)


class TabelaComprometida(unittest.TestCase):
    def secao(self, nome):
        linhas, dentro = [], False
        with open(os.path.join(ROOT, "resources", "servicos", "RUVeNFSeXServicos.ini"), encoding="cp1252") as f:
            for linha in f.read().splitlines():
                if linha.startswith("["):
                    dentro = linha == "[" + nome + "]"
                elif dentro and linha:
                    linhas.append(linha)
        return linhas

    def test_salvador_gets_each_service_under_its_operation(self):
        # The path rows place the list's addresses; its situation-of-a-note service is one no operation calls.
        for pre, host in (("Pro", "nfse"), ("Hom", "notahml")):
            base = "https://" + host + ".salvador.ba.gov.br/rps/"
            with self.subTest(pre):
                for chave, caminho in (("Recepcionar", "ENVIOLOTERPS/EnvioLoteRPS.svc"),
                                       ("ConsultarSituacao", "CONSULTASITUACAOLOTERPS/ConsultaSituacaoLoteRPS.svc"),
                                       ("ConsultarLote", "CONSULTALOTERPS/ConsultaLoteRPS.svc"),
                                       ("ConsultarNFSeRps", "CONSULTANFSERPS/ConsultaNfseRPS.svc"),
                                       ("ConsultarNFSe", "CONSULTANFSE/ConsultaNfse.svc")):
                    self.assertIn(pre + chave + "=" + base + caminho, self.secao("2927408"))
        self.assertIn("Provedor=ISSSalvador", self.secao("2927408"))
        self.assertFalse(any("CONSULTASITUACAONFSE" in l for l in self.secao("2927408")))

    def test_metropolis_cities_on_plain_http(self):
        self.assertEqual(self.secao("2919207"), [
            "Nome=Lauro de Freitas", "UF=BA", "Provedor=MetropolisWeb",
            "ProRecepcionar=http://lftributos.metropolisweb.com.br:9090/webservicenfse/nfse/services",
            "HomRecepcionar=http://lfhomologacao.metropolisweb.com.br:9090/webservicenfse/nfse/services"])
        self.assertEqual(self.secao("2913606"), [
            "Nome=Ilhéus", "UF=BA", "Provedor=MetropolisWeb",
            "HomRecepcionar=http://ilheus.metropolisweb.com.br:9091/webservicenfse/nfse/services"])

    def test_an_unmatched_second_entry_leaves_the_matched_one_standing(self):
        # Vitória is listed twice, under VITORIA_ES (ISSVitoria) and under VVISS (no provider): the city keeps
        # ISSVitoria with that entry's addresses only, and VVISS is printed as unmatched.
        self.assertEqual(self.secao("3205309"), [
            "Nome=Vitória", "UF=ES", "Provedor=ISSVitoria",
            "ProRecepcionar=https://wsnfse.vitoria.es.gov.br/producao/NotaFiscalService.asmx",
            "HomRecepcionar=https://wsnfse.vitoria.es.gov.br/homologacao/NotaFiscalService.asmx"])
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        self.assertIn("unmatched system: VVISS (Vitória's second entry, the same service as its VITORIA_ES entry, "
                      "which places the city on ISSVitoria: it adds nothing): 3205309 Vitória (placed on ISSVitoria "
                      "by another entry or source)", r.stdout.splitlines())
        self.assertEqual(self.secao("3132701"), ["Nome=Itambacuri", "UF=MG", "Provedor=NotaInteligente"])

    def test_a_second_address_for_one_operation_is_printed(self):
        # Magé lists two homologation addresses of one service, the second on another host.
        self.assertEqual(self.secao("3302502"), [
            "Nome=Magé", "UF=RJ", "Provedor=ModernizacaoPublica",
            "ProRecepcionar=http://sis-nfs-e.mage.rj.gov.br:8015/nfe/webservices/NFEServices.jws",
            "HomRecepcionar=http://sis-nfs-e.mage.rj.gov.br:8013/homologacao/webservices/NFEServices.jws"])
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        self.assertIn("address left out (a second address for one operation): 3302502 Magé: "
                      "http://notapmspa.modernizacaopublica.com.br:8037/homologacao/webservices/NFEServices.jws?wsdl "
                      "(HomRecepcionar is http://sis-nfs-e.mage.rj.gov.br:8013/homologacao/webservices/"
                      "NFEServices.jws)", r.stdout.splitlines())

    def test_own_api_systems_get_their_provider_only(self):
        # Pronim, SimplISS and Tiplan cities run the systems' own APIs from their sections: the list's SOAP
        # services are printed as unused, never written where the API variant would call them.
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        for code, linhas, endereco in (
                ("4300109", ["Nome=Agudo", "UF=RS", "Provedor=Pronim"],
                 "4300109 Agudo: http://agudo-portais.govcloud.com.br/NFSe.Portal.Integracao/Services.svc"),
                ("3541406", ["Nome=Presidente Prudente", "UF=SP", "Provedor=SimplISS"],
                 "3541406 Presidente Prudente: http://issprudente.sp.gov.br/ws_nfse/nfseservice.svc"),
                ("3303302", ["Nome=Niterói", "UF=RJ", "Provedor=Tiplan"],
                 "3303302 Niterói: https://nfse.niteroi.rj.gov.br/nfse/WSNacional2/nfse.asmx")):
            with self.subTest(code):
                self.assertEqual(self.secao(code), linhas)
                self.assertIn("address unused (the provider's own API serves the city): " + endereco,
                              r.stdout.splitlines())
        for provedor in ("Pronim", "SimplISS", "Tiplan", "Infisc"):
            with self.subTest(provedor):
                secao = self.secao(provedor)
                self.assertEqual(secao[0], "Versao=1.01")
                self.assertTrue(secao[1].startswith("Params=APIPropria:|ServicosPadraoNacional:"), secao)
        # EL's flag is only a comment: its cities stay on EL's own layouts (and take the namespace every one
        # of them agrees on, written once in the section).
        self.assertEqual(self.secao("EL")[0], ";Params=APIPropria:")
        self.assertTrue(all(not linha.startswith("Params=") for linha in self.secao("EL")), self.secao("EL"))

    def test_thema_and_tinus_services_by_operation(self):
        # Thema: one service for the batches, one for the queries, one for the cancellation, each at its https
        # SOAP 1.1 endpoint, the plain one only where a city lists no https one; the other endpoints printed.
        lajeado = self.secao("4311403")
        base = "https://nfse.lajeado.rs.gov.br/thema-nfse/services/"
        remessa = base + "NFSEremessa.NFSEremessaHttpsSoap11Endpoint/"
        consulta = base + "NFSEconsulta.NFSEconsultaHttpsSoap11Endpoint/"
        for chave, url in (("Recepcionar", remessa), ("RecepcionarSincrono", remessa),
                           ("ConsultarSituacao", consulta), ("ConsultarLote", consulta),
                           ("ConsultarNFSeRps", consulta), ("ConsultarNFSe", consulta),
                           ("CancelarNFSe", base + "NFSEcancelamento.NFSEcancelamentoHttpsSoap11Endpoint/")):
            self.assertIn("Pro" + chave + "=" + url, lajeado)
        self.assertFalse(any("Soap12" in l or "HttpSoap11" in l for l in lajeado))
        self.assertIn("HomRecepcionar=http://nfsehomologacao.taquara.rs.gov.br/thema-nfse/services/"
                      "NFSEremessa.NFSEremessaHttpSoap11Endpoint/", self.secao("4321204"))
        # Esteio's homologation addresses carry a user part: printed and left out, production kept.
        esteio = self.secao("4307708")
        self.assertIn("Provedor=Thema", esteio)
        self.assertFalse(any(l.startswith("Hom") for l in esteio))
        self.assertTrue(any(l.startswith("ProConsultarNFSe=https://grp.esteio.rs.gov.br/") for l in esteio))
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        self.assertTrue(any(l.startswith("address left out (not an absolute http(s) address with a host and no "
                                         "user part): 4307708 Esteio: http://jdbc:oracle")
                            for l in r.stdout.splitlines()))
        # Tinus: Ipojuca's one service per operation, over plain http.
        ipojuca = self.secao("2607208")
        for pre, raiz in (("Pro", "http://www.tinus.com.br/csp/ipojuca/"),
                          ("Hom", "http://www2.tinus.com.br/csp/testeipo/")):
            for chave, nome in (("Recepcionar", "RecepcionarLoteRps"), ("ConsultarSituacao", "ConsultarSituacaoLoteRps"),
                                ("ConsultarLote", "ConsultarLoteRps"), ("ConsultarNFSeRps", "ConsultarNfsePorRps"),
                                ("ConsultarNFSe", "ConsultarNfse"), ("CancelarNFSe", "CancelarNfse")):
                self.assertIn(pre + chave + "=" + raiz + "WSNFSE." + nome + ".cls", ipojuca)

    def test_webfisco_systems_from_their_own_lists(self):
        # The published list's WebFisco entries add no address; its MGM entry (on FGMaiss's host) is printed as
        # unmatched, never taken for FGMaiss; PriMax's two cities at 1.01.
        for ibge in ("3505302", "3520004"):
            self.assertEqual(self.secao(ibge)[-1:], ["Provedor=WebFisco"], ibge)
        for ibge in ("3306008", "3513108"):
            self.assertEqual(self.secao(ibge)[-2:], ["Provedor=PriMax", "Versao=1.01"], ibge)
        self.assertFalse(any(l.startswith("Provedor=") for l in self.secao("3537305")))
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        mgm = [l for l in r.stdout.splitlines() if l.startswith("unmatched system: MGM (")]
        self.assertEqual(len(mgm), 1)
        self.assertTrue(mgm[0].endswith("): 3537305 Penápolis"), mgm[0])

    def test_every_unmatched_system_of_the_shipped_table_says_why(self):
        # Each name the matching table leaves unmatched is printed with a reason; a city whose layout is plain but
        # served by no class (São José dos Campos, ABRASF 1.00 under DSF's plain operation names) carries its own.
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        linhas = {l.split(" (", 1)[0][len("unmatched system: "):]: l for l in r.stdout.splitlines()
                  if l.startswith("unmatched system: ")}
        for sistema in ("BSITBR", "CECAM", "CONSIST", "DSF", "DUETO", "EMBRAS", "MEMORY", "MGM", "NOBESISTEMAS",
                        "QUASAR", "SIGCORP_SIGISS", "SONNER", "SUPERNOVA", "VVISS"):
            with self.subTest(sistema):
                self.assertIn(sistema, linhas)
                motivo = linhas[sistema][len("unmatched system: " + sistema + " ("):].split("): ", 1)[0]
                self.assertGreater(len(motivo), 20, linhas[sistema])
        self.assertIn("3549904 São José dos Campos (its WSDL (2019) takes the ABRASF 1.00 messages", linhas["DSF"])
        self.assertIn("3127701 Governador Valadares (placed on SigISS by another entry or source)",
                      linhas["SIGCORP_SIGISS"])

    def test_committed_table_is_what_the_sources_give(self):
        r = subprocess.run([sys.executable, SCRIPT, "--check"], capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, "run scripts/gen-nfse-city-table and commit the table\n" + r.stderr)


if __name__ == "__main__":
    unittest.main()
