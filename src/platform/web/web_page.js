// The page around the picture: the text screen, the message for a bad address and the end.
mergeInto(LibraryManager.library, {
  $ZWPage: {
    // The text screen's colours by their numbers: black, blue and light grey.
    colours: { 0: '#000000', 1: '#0000aa', 7: '#aaaaaa' },
    text: function() { return document.getElementById('text'); }
  },

  zw_text_print__deps: ['$ZWPage'],
  zw_text_print: function(text) {
    ZWPage.text().textContent += UTF8ToString(text);
  },

  zw_text_colours__deps: ['$ZWPage'],
  zw_text_colours: function(foreground, background) {
    var style = document.body.style;
    style.setProperty('--text-colour', ZWPage.colours[foreground] || '#aaaaaa');
    style.setProperty('--text-background', ZWPage.colours[background] || '#000000');
  },

  zw_text_clear__deps: ['$ZWPage'],
  zw_text_clear: function() {
    ZWPage.text().textContent = '';
  },

  zw_show_option_error: function(message, usage) {
    document.getElementById('option-message').textContent = UTF8ToString(message);
    document.getElementById('option-usage').textContent = UTF8ToString(usage);
    document.body.classList.add('bad-options');
  },

  zw_game_over: function() {
    document.body.classList.add('ended');
    document.getElementById('again').focus();
  }
});
